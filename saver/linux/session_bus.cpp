/*
 * Reaches the session D-Bus through libdbus resolved at run time: library() opens the shared
 * library once and fills a table of function pointers, and every later call goes through that
 * table. connect() works out the bus address, opens a private connection and registers it on the
 * bus, and only then wraps it in a SessionBus. The destructor closes and releases that connection.
 * call() sends one method call with an optional uint32 and blocks until the timeout. It sorts
 * failures into Missing or Failed by the error name, and readValue() turns a reply with a single
 * value into a BusReply.
 */
#include "saver/linux/session_bus.h"

#include <dbus/dbus.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace saver {

namespace {

// A reply that does not come in this time counts as a failed call.
constexpr int kCallTimeoutMs = 2000;

// The libdbus functions the watcher uses; the header gives only their types.
struct Library {
  // Each pointer stays null until library() resolves it. The table is only handed out when every
  // pointer was found, so callers never test them one by one.
  decltype(&dbus_error_init) errorInit = nullptr;
  decltype(&dbus_error_free) errorFree = nullptr;
  decltype(&dbus_connection_open_private) openPrivate = nullptr;
  decltype(&dbus_bus_register) busRegister = nullptr;
  decltype(&dbus_connection_set_exit_on_disconnect) setExitOnDisconnect = nullptr;
  decltype(&dbus_connection_close) close = nullptr;
  decltype(&dbus_connection_get_is_connected) isConnected = nullptr;
  decltype(&dbus_connection_unref) unref = nullptr;
  decltype(&dbus_message_new_method_call) newMethodCall = nullptr;
  decltype(&dbus_message_append_args) appendArgs = nullptr;
  decltype(&dbus_connection_send_with_reply_and_block) sendAndWait = nullptr;
  decltype(&dbus_message_unref) messageUnref = nullptr;
  decltype(&dbus_message_iter_init) iterInit = nullptr;
  decltype(&dbus_message_iter_get_arg_type) iterArgType = nullptr;
  decltype(&dbus_message_iter_get_basic) iterGetBasic = nullptr;
  decltype(&dbus_message_iter_has_next) iterHasNext = nullptr;
};

template <typename Function>
bool find(void* handle, const char* name, Function& function) {
  // The cast uses the exact pointer type taken from the libdbus declaration, so each call through
  // the table is type-checked against the header.
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

// Loaded once and kept for the life of the process; null when missing.
const Library* library() {
  // The lambda runs only once, when the static is first initialized. A failed dlopen or any symbol
  // that cannot be found leaves loaded null for good, so later calls do not retry.
  static const Library* loaded = []() -> const Library* {
    void* handle = dlopen("libdbus-1.so.3", RTLD_LAZY | RTLD_LOCAL);
    if (!handle) return nullptr;
    // The table is static so it outlives the lambda. The handle is never closed, which keeps every
    // pointer valid.
    static Library lib;
    // The && chain stops at the first symbol that is not found and leaves the later fields null.
    // That is harmless, because the table is then never returned.
    const bool all =
        find(handle, "dbus_error_init", lib.errorInit) &&
        find(handle, "dbus_error_free", lib.errorFree) &&
        find(handle, "dbus_connection_open_private", lib.openPrivate) &&
        find(handle, "dbus_bus_register", lib.busRegister) &&
        find(handle, "dbus_connection_set_exit_on_disconnect", lib.setExitOnDisconnect) &&
        find(handle, "dbus_connection_close", lib.close) &&
        find(handle, "dbus_connection_get_is_connected", lib.isConnected) &&
        find(handle, "dbus_connection_unref", lib.unref) &&
        find(handle, "dbus_message_new_method_call", lib.newMethodCall) &&
        find(handle, "dbus_message_append_args", lib.appendArgs) &&
        find(handle, "dbus_connection_send_with_reply_and_block", lib.sendAndWait) &&
        find(handle, "dbus_message_unref", lib.messageUnref) &&
        find(handle, "dbus_message_iter_init", lib.iterInit) &&
        find(handle, "dbus_message_iter_get_arg_type", lib.iterArgType) &&
        find(handle, "dbus_message_iter_get_basic", lib.iterGetBasic) &&
        find(handle, "dbus_message_iter_has_next", lib.iterHasNext);
    return all ? &lib : nullptr;
  }();
  return loaded;
}

// Errors that mean "not on this desktop" rather than "went wrong".
bool isMissing(const char* name) {
  // A null name, meaning no error was set, is never counted as missing.
  for (const char* missing :
       {DBUS_ERROR_SERVICE_UNKNOWN, DBUS_ERROR_NAME_HAS_NO_OWNER, DBUS_ERROR_UNKNOWN_METHOD,
        DBUS_ERROR_UNKNOWN_OBJECT, DBUS_ERROR_UNKNOWN_INTERFACE})
    if (name && std::strcmp(name, missing) == 0) return true;
  return false;
}

// The session's bus as the environment names it, else where systemd puts it.
std::string sessionAddress() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Only an absolute runtime directory is used: XDG_RUNTIME_DIR=/run/user/1000 gives
  // unix:path=/run/user/1000/bus. An empty result tells connect() there is no bus to try.
  if (runtime && *runtime == '/') return std::string("unix:path=") + runtime + "/bus";
  return {};
}

BusReply failed(const std::string& error) { return {BusReply::Kind::Failed, 0, error}; }

// The reply's one value, which must be a uint64, uint32 or boolean.
BusReply readValue(const Library& lib, DBusMessage* reply, const BusMethod& method) {
  // what names the method in messages: interface a.b and name C give a.b.C.
  const std::string what = std::string(method.interface) + "." + method.name;
  DBusMessageIter iter;
  if (!lib.iterInit(reply, &iter)) return failed(what + " answered nothing");
  const int type = lib.iterArgType(&iter);
  // This is checked before the value is read, so a reply with two values fails even when its first
  // value would fit.
  if (lib.iterHasNext(&iter)) return failed(what + " answered more than one value");
  BusReply result{BusReply::Kind::Value, 0, {}};
  if (type == DBUS_TYPE_UINT64) {
    dbus_uint64_t value = 0;
    lib.iterGetBasic(&iter, &value);
    result.value = value;
  } else if (type == DBUS_TYPE_UINT32 || type == DBUS_TYPE_BOOLEAN) {
    // Booleans travel as 32-bit values on D-Bus, so they share the uint32 path and land as 0 or 1.
    dbus_uint32_t value = 0;
    lib.iterGetBasic(&iter, &value);
    result.value = value;
  } else {
    return failed(what + " answered a value of an unexpected type");
  }
  return result;
}

}  // namespace

std::unique_ptr<SessionBus> SessionBus::connect(std::string& error) {
  const Library* lib = library();
  if (!lib) {
    error = "libdbus-1.so.3 is not installed";
    return nullptr;
  }
  const std::string address = sessionAddress();
  if (address.empty()) {
    error = "no session bus: neither DBUS_SESSION_BUS_ADDRESS nor XDG_RUNTIME_DIR is set";
    return nullptr;
  }
  DBusError dbusError;
  lib->errorInit(&dbusError);
  // A private connection that fails to register is closed before its unref, then set to null so
  // the failure is reported below.
  DBusConnection* connection = lib->openPrivate(address.c_str(), &dbusError);
  if (connection && !lib->busRegister(connection, &dbusError)) {
    lib->close(connection);
    lib->unref(connection);
    connection = nullptr;
  }
  // A failed open and a failed register both end up here, with dbusError possibly set. Without an
  // error message, the text falls back to "cannot connect".
  if (!connection) {
    error = "no session bus at " + address + ": " +
            (dbusError.message ? dbusError.message : "cannot connect");
    lib->errorFree(&dbusError);
    return nullptr;
  }
  // Losing the bus is an error to report, not a reason to exit.
  lib->setExitOnDisconnect(connection, false);
  return std::unique_ptr<SessionBus>(new SessionBus(connection));
}

SessionBus::~SessionBus() {
  // library() cannot be null here, because a SessionBus exists only after connect() found the
  // table.
  const Library* lib = library();
  lib->close(m_connection);
  lib->unref(m_connection);
}

bool SessionBus::connected() const { return library()->isConnected(m_connection); }

BusReply SessionBus::call(const BusMethod& method, std::optional<std::uint32_t> argument) {
  const Library& lib = *library();
  DBusMessage* message =
      lib.newMethodCall(method.service, method.path, method.interface, method.name);
  if (!message) return failed("out of memory");
  // value is appended only when argument is set, so the 0 default is never sent.
  dbus_uint32_t value = argument.value_or(0);
  if (argument && !lib.appendArgs(message, DBUS_TYPE_UINT32, &value, DBUS_TYPE_INVALID)) {
    lib.messageUnref(message);
    return failed("out of memory");
  }
  DBusError dbusError;
  lib.errorInit(&dbusError);
  DBusMessage* reply = lib.sendAndWait(m_connection, message, kCallTimeoutMs, &dbusError);
  // The request is released right after the wait, whether or not a reply came.
  lib.messageUnref(message);
  if (!reply) {
    // The result is Missing for errors meaning nothing offers that service, object, interface or
    // method. A timeout or any other error gives Failed.
    BusReply result{
        isMissing(dbusError.name) ? BusReply::Kind::Missing : BusReply::Kind::Failed, 0,
        std::string(method.service) + ": " + (dbusError.message ? dbusError.message : "no reply")};
    lib.errorFree(&dbusError);
    return result;
  }
  BusReply result = readValue(lib, reply, method);
  // The reply is released only after readValue has copied its value into result.
  lib.messageUnref(reply);
  return result;
}

}  // namespace saver
