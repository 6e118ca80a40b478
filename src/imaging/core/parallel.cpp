#include "imaging/core/parallel.h"

#if defined(__SANITIZE_THREAD__)

#include <opencv2/core/parallel/parallel_backend.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace imaging::detail {
namespace {

/// Runs OpenCV's parallel loops on threads that the thread sanitizer sees take their bands and finish them. Those of
/// the library that OpenCV is built with are not instrumented, so to the sanitizer every band looked like a race with
/// the code that waits for it. One loop runs at a time; one that starts while another runs goes band by band.
class VisibleThreads final : public cv::parallel::ParallelForAPI
{
public:
    VisibleThreads() : m_cores(int(std::max(1u, std::thread::hardware_concurrency()))), m_allowed(m_cores)
    {
        for (int index = 1; index < m_cores; ++index)
            m_workers.emplace_back([this, index] { work(index); });
    }

    ~VisibleThreads() override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& worker : m_workers)
            worker.join();
    }

    void parallel_for(int tasks, FN_parallel_for_body_cb_t body, void* data) override
    {
        std::unique_lock lock(m_mutex);
        if (m_running) {
            lock.unlock();
            for (int task = 0; task < tasks; ++task)
                body(task, task + 1, data);
            return;
        }
        m_running = true;
        m_job = {.body = body, .data = data, .tasks = tasks};
        ++m_generation;
        m_wake.notify_all();
        takeTasks(lock);
        m_finished.wait(lock, [this] { return m_job.done == m_job.tasks; });
        m_running = false;
    }

    int getThreadNum() const override { return t_index; }
    int getNumThreads() const override { return m_allowed; }

    int setNumThreads(int threads) override
    {
        m_allowed = threads < 0 ? m_cores : std::clamp(threads, 1, m_cores);
        return m_allowed;
    }

    const char* getName() const override { return "sanitizer-visible threads"; }

private:
    struct Job {
        FN_parallel_for_body_cb_t body = nullptr;
        void* data = nullptr;
        int tasks = 0;
        int next = 0;
        int done = 0;
    };

    /// Runs bands of the current loop until none is left to take.
    void takeTasks(std::unique_lock<std::mutex>& lock)
    {
        while (m_job.next < m_job.tasks) {
            const int task = m_job.next++;
            const FN_parallel_for_body_cb_t body = m_job.body;
            void* const data = m_job.data;
            lock.unlock();
            body(task, task + 1, data);
            lock.lock();
            if (++m_job.done == m_job.tasks)
                m_finished.notify_all();
        }
    }

    void work(int index)
    {
        t_index = index;
        std::unique_lock lock(m_mutex);
        for (unsigned seen = 0;;) {
            m_wake.wait(lock, [&] { return m_stopping || seen != m_generation; });
            if (m_stopping)
                return;
            seen = m_generation;
            if (index < m_allowed)
                takeTasks(lock);
        }
    }

    static thread_local int t_index;

    const int m_cores;
    std::atomic<int> m_allowed;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    Job m_job;
    unsigned m_generation = 0;
    bool m_running = false;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

thread_local int VisibleThreads::t_index = 0;

} // namespace

bool useSanitizerVisibleThreads()
{
    static const bool installed = [] {
        cv::parallel::setParallelForBackend(std::make_shared<VisibleThreads>());
        return true;
    }();
    return installed;
}

} // namespace imaging::detail

#endif
