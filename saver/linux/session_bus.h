#pragma once
// The session's D-Bus, through the machine's libdbus loaded at run time: the
// runtime names no library, so it still starts where there is none.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct DBusConnection;

namespace saver {

struct BusMethod {
  const char* service;
  const char* path;
  const char* interface;
  const char* name;
};

struct BusReply {
  enum class Kind { Value, Missing, Failed };
  Kind kind = Kind::Failed;
  // The one value of a "t", "u" or "b" reply.
  std::uint64_t value = 0;
  std::string error;  // for Missing and Failed
};

class SessionBus {
public:
  // None when libdbus or the session bus is not there; error says which.
  static std::unique_ptr<SessionBus> connect(std::string& error);
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  // Calls a method with no argument or one uint32. Missing when nothing on
  // the bus has that service, object or method.
  BusReply call(const BusMethod& method, std::optional<std::uint32_t> argument = std::nullopt);
  // False once the bus has gone, as when the session ends.
  bool connected() const;

private:
  explicit SessionBus(DBusConnection* connection) : m_connection(connection) {}
  DBusConnection* m_connection;
};

}  // namespace saver
