// The one thread on which REXX macros run. The interpreter keeps what is
// registered with it (exits, external functions) per thread, so this is one
// thread for the life of the program, and its jobs run one after the other.
// Running macros here rather than on the editor's thread keeps the windows
// painting and Esc working while a macro computes without calling back.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <thread>

class MacroThread {
public:
    // Started on first use.
    static MacroThread &instance();
    ~MacroThread();
    MacroThread(const MacroThread &) = delete;
    MacroThread &operator=(const MacroThread &) = delete;

    // Runs job on the thread after the jobs posted before it. Registrations
    // with the interpreter (the macro functions) are posted once at start-up
    // and hold for every later macro.
    void post(std::function<void()> job);

    [[nodiscard]] bool isCurrentThread() const { return std::this_thread::get_id() == m_thread.get_id(); }
    pthread_t nativeHandle() { return m_thread.native_handle(); }

private:
    MacroThread();
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_quit = false;
    std::thread m_thread;
};
