#pragma once
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace dressup_test {

// A real HTTP server on 127.0.0.1 at a free port, listening on its own thread while it lives.
// Add routes through Routes() before Start().
class LocalHttpServer {
public:
    // One worker: Debian's libcpp-httplib is not built for ThreadSanitizer, which cannot see how
    // its pool hands a connection from one worker to the next and reports a race between them.
    LocalHttpServer() {
        _server.new_task_queue = []() { return new httplib::ThreadPool(1); };
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;
    ~LocalHttpServer() { Stop(); }

    httplib::Server& Routes() { return _server; }

    void Start() {
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this]() { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Stop() {
        if (_thread.joinable()) {
            _server.stop();
            _thread.join();
        }
    }

    int Port() const { return _port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    // A port on 127.0.0.1 that was just free and that nothing listens on.
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
};

}  // namespace dressup_test

using dressup_test::LocalHttpServer;
