/*
 * A queue under one mutex hands jobs to a single worker, which sleeps until work or quit arrives.
 */
#include "procs/macrothread.h"

#include "core/programsignals.h"

MacroThread &MacroThread::instance()
{
    static MacroThread thread;
    return thread;
}

// The thread is the last member declared, so the mutex, queue and flag exist before loop uses
// them.
MacroThread::MacroThread() : m_thread([this] { loop(); })
{
}

MacroThread::~MacroThread()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void MacroThread::post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void MacroThread::loop()
{
    // Before the first job, which is the interpreter's first use.
    noteProgramSignals();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
            // Quit ends the loop only once the queue is empty: jobs already posted still run.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs unlocked, so a job may itself post.
        job();
        restoreProgramSignals();
    }
}
