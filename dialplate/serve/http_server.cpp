// HTTP server: the system's libmicrohttpd, loaded by --serve, bound to the loopback, within limits.
#include "http_server.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace {

// The library's soname: the ABI these declarations were compiled against.
constexpr const char* kLibrary = "libmicrohttpd.so.12";
// The connection limit given to each daemon, 2 * 32 = 64. It lies above kConnectionsAtOnce so that
// a connection past the 32nd is still accepted and can be told 503 in words.
constexpr unsigned kBackstopConnections = 2 * kConnectionsAtOnce;
// A slow head is found on the first look after its deadline, so it is cut about a quarter of a
// second late at most.
constexpr auto kWatchPeriod = std::chrono::milliseconds(250);

// The library's routines, looked up by name when --serve starts.
struct Library {
  void* handle = nullptr;
  // The types come from the library's header, so calls through these pointers are checked as
  // direct calls would be. They hold no value until loadLibrary has succeeded, so nothing may be
  // called through them before that.
  decltype(&MHD_start_daemon) startDaemon;
  decltype(&MHD_stop_daemon) stopDaemon;
  decltype(&MHD_get_daemon_info) daemonInfo;
  decltype(&MHD_get_connection_info) connectionInfo;
  decltype(&MHD_lookup_connection_value) lookupValue;
  decltype(&MHD_get_connection_values) connectionValues;
  decltype(&MHD_create_response_from_buffer) createResponse;
  decltype(&MHD_add_response_header) addHeader;
  decltype(&MHD_queue_response) queueResponse;
  decltype(&MHD_destroy_response) destroyResponse;
};

// Routine is deduced from the field passed in, so the cast always matches that field's declared
// type.
template <typename Routine>
bool findRoutine(void* handle, const char* name, Routine& routine) {
  routine = reinterpret_cast<Routine>(dlsym(handle, name));
  return routine != nullptr;
}

bool loadLibrary(Library& library, std::string& problem) {
  // RTLD_NOW resolves the library's own symbols here, so one that is missing fails the start and
  // not a later request.
  library.handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library.handle == nullptr) {
    problem =
        std::string("cannot load the HTTP library: ") + dlerror() + " (install libmicrohttpd12)";
    return false;
  }
  void* h = library.handle;
  // The chain stops at the first name not found, so the dlerror() below speaks of that one.
  if (findRoutine(h, "MHD_start_daemon", library.startDaemon) &&
      findRoutine(h, "MHD_stop_daemon", library.stopDaemon) &&
      findRoutine(h, "MHD_get_daemon_info", library.daemonInfo) &&
      findRoutine(h, "MHD_get_connection_info", library.connectionInfo) &&
      findRoutine(h, "MHD_lookup_connection_value", library.lookupValue) &&
      findRoutine(h, "MHD_get_connection_values", library.connectionValues) &&
      findRoutine(h, "MHD_create_response_from_buffer", library.createResponse) &&
      findRoutine(h, "MHD_add_response_header", library.addHeader) &&
      findRoutine(h, "MHD_queue_response", library.queueResponse) &&
      findRoutine(h, "MHD_destroy_response", library.destroyResponse)) {
    return true;
  }
  problem = std::string("the HTTP library lacks a routine: ") + dlerror();
  return false;
}

using Clock = std::chrono::steady_clock;

// A connection as the limits see it.
struct Connection {
  Clock::time_point headStarted;  // the head of its next request began no later
  bool answering;                 // a request's head is whole: no head deadline
  bool overLimit;                 // opened beyond kConnectionsAtOnce
  bool cut;                       // shut down for its slow head
};

}  // namespace

// Shared by the threads of both daemons and the watch. The library and the answer are set before
// any of those threads starts and only read afterwards, so they need no guard; connections and
// stopping change while the threads run and do.
struct HttpServerState {
  Library library;
  HttpAnswer answer;
  MHD_Daemon* daemons[2] = {nullptr, nullptr};
  std::mutex guard;                       // over connections and stopping
  std::map<int, Connection> connections;  // by socket
  bool stopping = false;
  std::condition_variable wake;
  std::thread watch;
};

namespace {

int socketOf(HttpServerState& state, MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      state.library.connectionInfo(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  return info == nullptr ? -1 : info->connect_fd;
}

// Called by the library when a connection opens and when it closes. The count is taken before the
// new entry goes in: the 32nd connection finds 31 and is within the limit, the 33rd finds 32 and
// is over it. The mark stays for the connection's life, even if others close meanwhile. Both
// daemons fill the one map, so the limit is for the two together.
void noteConnection(void* context, MHD_Connection* connection, void**,
                    MHD_ConnectionNotificationCode code) {
  HttpServerState& state = *static_cast<HttpServerState*>(context);
  const int socket = socketOf(state, connection);
  std::lock_guard<std::mutex> lock(state.guard);
  if (code == MHD_CONNECTION_NOTIFY_STARTED) {
    const bool overLimit = state.connections.size() >= kConnectionsAtOnce;
    state.connections[socket] = Connection{Clock::now(), false, overLimit, false};
  } else {
    state.connections.erase(socket);
  }
}

// A connection kept open for another request starts a new head deadline here, so the wait between
// two requests counts toward kHeadSeconds.
void noteRequestEnded(void* context, MHD_Connection* connection, void**,
                      MHD_RequestTerminationCode) {
  HttpServerState& state = *static_cast<HttpServerState*>(context);
  const int socket = socketOf(state, connection);
  std::lock_guard<std::mutex> lock(state.guard);
  const auto found = state.connections.find(socket);
  if (found == state.connections.end()) return;
  found->second.answering = false;
  found->second.headStarted = Clock::now();
}

// Shuts down each connection whose head has taken longer than kHeadSeconds:
// the library then sees its end and closes it.  Under the guard, so that a
// socket is shut down only while the library still holds it open.
void watchHeads(HttpServerState& state) {
  // The lock is held except inside wait_for, so stopping cannot be set unnoticed between the test
  // and the wait.
  std::unique_lock<std::mutex> lock(state.guard);
  while (!state.stopping) {
    const Clock::time_point now = Clock::now();
    for (auto& [socket, connection] : state.connections) {
      if (!connection.answering && !connection.cut &&
          now - connection.headStarted > std::chrono::seconds(kHeadSeconds)) {
        // shutdown leaves the descriptor open, since closing it is the library's part. The entry
        // stays until noteConnection erases it, and cut keeps later rounds from shutting the
        // socket down again.
        shutdown(socket, SHUT_RDWR);
        connection.cut = true;
      }
    }
    state.wake.wait_for(lock, kWatchPeriod);
  }
}

// A null value means a key without "=", an empty one "key="; hasValue keeps the two apart once
// both are stored as "".
MHD_Result collectArgument(void* context, MHD_ValueKind, const char* key, const char* value) {
  auto& query = *static_cast<std::vector<QueryArgument>*>(context);
  query.push_back({key, value != nullptr, value != nullptr ? value : ""});
  return MHD_YES;
}

// Counts the decoded keys and values without their separators: "a=%20&b" is 1 + 1 + 1 = 3 bytes.
std::size_t queryBytes(const std::vector<QueryArgument>& query) {
  std::size_t bytes = 0;
  for (const QueryArgument& argument : query) bytes += argument.key.size() + argument.value.size();
  return bytes;
}

HttpReply plainReply(int status, std::string text) {
  return HttpReply{status, "text/plain; charset=utf-8", std::move(text) + "\n", {}};
}

MHD_Result sendReply(HttpServerState& state, MHD_Connection* connection, const HttpReply& reply) {
  const Library& library = state.library;
  // The library copies the body, because the reply is a temporary of answerRequest and may be gone
  // before the last byte is sent.
  MHD_Response* response = library.createResponse(
      reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
  if (response == nullptr) return MHD_NO;
  library.addHeader(response, "Content-Type", reply.type.c_str());
  for (const auto& [name, value] : reply.headers) {
    library.addHeader(response, name.c_str(), value.c_str());
  }
  const MHD_Result queued =
      library.queueResponse(connection, static_cast<unsigned>(reply.status), response);
  // Gives up this function's own reference; a queued response is kept alive by the library's.
  library.destroyResponse(response);
  return queued;
}

// The request's reply: the limits' own, or the answer's.
HttpReply replyTo(HttpServerState& state, MHD_Connection* connection, const char* path,
                  const char* method) {
  const int socket = socketOf(state, connection);
  {
    // The guard covers only the map and is released before the answer runs: a drawing may take
    // long, and held here it would stop the watch and every other connection.
    std::lock_guard<std::mutex> lock(state.guard);
    const auto found = state.connections.find(socket);
    if (found != state.connections.end()) {
      found->second.answering = true;
      if (found->second.overLimit) {
        return plainReply(503, "More than " + std::to_string(kConnectionsAtOnce) +
                                   " connections are open at once: try again soon.");
      }
    }
  }
  HttpRequest request{method, path, {}, ""};
  state.library.connectionValues(connection, MHD_GET_ARGUMENT_KIND, collectArgument,
                                 &request.query);
  if (queryBytes(request.query) > kQueryBytes) {
    return plainReply(413, "The query is longer than " + std::to_string(kQueryBytes) +
                               " bytes: no drawing's options are so long.");
  }
  const char* host = state.library.lookupValue(connection, MHD_HEADER_KIND, "Host");
  if (host != nullptr) request.host = host;
  return state.answer(request);
}

MHD_Result answerRequest(void* context, MHD_Connection* connection, const char* path,
                         const char* method, const char*, const char*, std::size_t* uploadSize,
                         void** requestContext) {
  HttpServerState& state = *static_cast<HttpServerState*>(context);
  // Called once the head is whole, then again with any body: the reply is
  // made at once, and a body is never read.
  if (*requestContext != nullptr) {
    *uploadSize = 0;
    return MHD_YES;
  }
  *requestContext = &state;
  // The state's address stored above is only a non-null mark that this request has had its reply.
  return sendReply(state, connection, replyTo(state, connection, path, method));
}

// The options are variadic, so each value must have exactly the type the library reads, hence the
// cast of kIdleSeconds to unsigned. A thread for each connection lets an answer block without
// holding up the others.
MHD_Daemon* startDaemon(HttpServerState& state, const sockaddr* address, unsigned flags, int port) {
  return state.library.startDaemon(
      flags | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL,
      static_cast<uint16_t>(port), nullptr, nullptr, answerRequest, &state, MHD_OPTION_SOCK_ADDR,
      address, MHD_OPTION_CONNECTION_LIMIT, kBackstopConnections, MHD_OPTION_CONNECTION_TIMEOUT,
      static_cast<unsigned>(kIdleSeconds), MHD_OPTION_CONNECTION_MEMORY_LIMIT, kHeadBytes,
      MHD_OPTION_NOTIFY_CONNECTION, noteConnection, &state, MHD_OPTION_NOTIFY_COMPLETED,
      noteRequestEnded, &state, MHD_OPTION_END);
}

}  // namespace

HttpServer::HttpServer() : port(0), hasIpv6(false) {}
// Defined here, where HttpServerState is complete, as the unique_ptr's deletion needs.
HttpServer::~HttpServer() { stopHttpServer(*this); }

// On failure the state stays in server, and stopHttpServer or the destructor clears it.
bool startHttpServer(int port, HttpAnswer answer, HttpServer& server, std::string& problem) {
  server.state = std::make_unique<HttpServerState>();
  HttpServerState& state = *server.state;
  state.answer = std::move(answer);
  if (!loadLibrary(state.library, problem)) return false;
  sockaddr_in ipv4{};
  ipv4.sin_family = AF_INET;
  ipv4.sin_port = htons(static_cast<uint16_t>(port));
  ipv4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  state.daemons[0] = startDaemon(state, reinterpret_cast<const sockaddr*>(&ipv4), 0, port);
  if (state.daemons[0] == nullptr) {
    problem = "cannot listen on 127.0.0.1 port " + std::to_string(port) +
              " (in use? --port 0 takes a free one)";
    return false;
  }
  // With port 0 the system has picked the port, so it is read back here and the ::1 daemon is
  // bound to the same one.
  server.port = state.library.daemonInfo(state.daemons[0], MHD_DAEMON_INFO_BIND_PORT)->port;
  // ::1 on the same port where the system has IPv6; without it, 127.0.0.1 alone.
  sockaddr_in6 ipv6{};
  ipv6.sin6_family = AF_INET6;
  ipv6.sin6_port = htons(static_cast<uint16_t>(server.port));
  ipv6.sin6_addr = in6addr_loopback;
  state.daemons[1] =
      startDaemon(state, reinterpret_cast<const sockaddr*>(&ipv6), MHD_USE_IPv6, server.port);
  server.hasIpv6 = state.daemons[1] != nullptr;
  // Started last, so the failing returns above leave no thread to join.
  state.watch = std::thread(watchHeads, std::ref(state));
  return true;
}

// May be called again: without a state it does nothing. The watch is joined first, so it shuts
// down no socket while the daemons close theirs. The guard is not held over stopDaemon, since
// closing connections call noteConnection, which takes it. The state goes last, because the
// callbacks use it until both daemons have stopped.
void stopHttpServer(HttpServer& server) {
  if (!server.state) return;
  HttpServerState& state = *server.state;
  {
    std::lock_guard<std::mutex> lock(state.guard);
    state.stopping = true;
  }
  state.wake.notify_all();
  if (state.watch.joinable()) state.watch.join();
  for (MHD_Daemon*& daemon : state.daemons) {
    if (daemon != nullptr) state.library.stopDaemon(daemon);
    daemon = nullptr;
  }
  server.state.reset();
}
