# cmake -DFILE=path -DLIMIT=bytes -P check_size.cmake: fails when the file is
# missing or not smaller than the limit.
if(NOT EXISTS "${FILE}")
  message(FATAL_ERROR "${FILE} does not exist")
endif()
file(SIZE "${FILE}" size)
message(STATUS "${FILE}: ${size} bytes (limit ${LIMIT})")
if(NOT size LESS LIMIT)
  message(FATAL_ERROR "${FILE} is ${size} bytes, not under ${LIMIT}")
endif()
