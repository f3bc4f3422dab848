// The engine's worker threads: a queue of jobs, worked through by two
// threads (a big picture's decode does not hold up a document behind it);
// what they finish is handed back in the net step.
#include "platform/Background.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/BackgroundWait.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace tw {

namespace {

constexpr int kThreads = 2;

// A job has one holder at a time: queued_, the thread running it, finished_, then the caller of
// TakeFinished. Its fields therefore need no lock of their own.
struct Job {
    std::function<void()> work;
    std::function<void(std::exception_ptr)> done;
    std::int64_t frame = 0;  // the frame that started it
    std::exception_ptr thrown;
};

class Workers {
public:
    Workers() {
        for (int i = 0; i < kThreads; ++i) threads_.emplace_back([this] { Run(); });
    }
    // A job already running is waited for in join. Jobs still queued are dropped without their
    // `done`, as Run looks at stop_ before it takes one.
    ~Workers() {
        {
            // Set under the mutex, or a thread that has just found nothing to do could miss the
            // notification and sleep on, and join would never return.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void Submit(std::unique_ptr<Job> job) {
        {
            std::lock_guard lock(mutex_);
            queued_.push_back(std::move(job));
            ++outstanding_;
        }
        wake_.notify_one();
    }
    // Finished jobs started before `frame`; the others wait for a later one.
    std::vector<std::unique_ptr<Job>> TakeFinished(std::int64_t frame) {
        std::lock_guard lock(mutex_);
        std::vector<std::unique_ptr<Job>> out;
        std::erase_if(finished_, [&](std::unique_ptr<Job>& job) {
            // A job started in frame 7 goes out in frame 8 at the earliest, even if a thread
            // finished it at once, so `done` does not run in the step that started it.
            if (job->frame >= frame) return false;
            out.push_back(std::move(job));
            return true;
        });
        return out;
    }
    bool WaitIdle(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, timeout, [this] { return outstanding_ == 0; });
    }

private:
    void Run() {
        for (;;) {
            std::unique_ptr<Job> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
                if (stop_) return;
                job = std::move(queued_.front());
                queued_.pop_front();
            }
            try {
                job->work();
            } catch (...) {
                job->thrown = std::current_exception();
            }
            // Done before the lock is taken, so destructors of captured values do not run under
            // the mutex.
            job->work = nullptr;  // what it held goes now, on this thread
            {
                std::lock_guard lock(mutex_);
                // Pushed under the same lock that lowers the count, so once WaitIdle returns true
                // TakeFinished can see every finished job.
                finished_.push_back(std::move(job));
                if (--outstanding_ == 0) idle_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::unique_ptr<Job>> queued_;
    std::vector<std::unique_ptr<Job>> finished_;
    std::size_t outstanding_ = 0;
    bool stop_ = false;
    // Declared last: the threads use the members above as soon as they start.
    std::vector<std::thread> threads_;
};

struct BackgroundState {
    std::unique_ptr<Workers> workers;
    int pending = 0;  // started, `done` not yet run

    void Deliver(Engine& engine) {
        for (auto& job : workers->TakeFinished(engine.frameCount())) {
            // Lowered before `done` runs, so a `done` that asks Busy does not count itself, and
            // one that throws cannot leave the count too high.
            --pending;
            try {
                job->done(job->thrown);
            } catch (const std::exception& e) {
                Log::Error(std::string("background job: ") + e.what());
            }
        }
    }
};

BackgroundState& State(Engine& engine) {
    auto& state = engine.Slot<BackgroundState>();
    // Workers and hook are made together at the first Run, so an engine gets one delivery hook
    // however many jobs it starts.
    if (!state.workers) {
        state.workers = std::make_unique<Workers>();
        engine.AddFrameHook(FramePhase::Net, [&state, &engine] { state.Deliver(engine); });
    }
    return state;
}

}  // namespace

namespace Background {

void Run(Engine& engine, std::function<void()> work, std::function<void(std::exception_ptr)> done) {
    auto& state = State(engine);
    auto job = std::make_unique<Job>();
    job->work = std::move(work);
    job->done = std::move(done);
    job->frame = engine.frameCount();
    ++state.pending;
    state.workers->Submit(std::move(job));
}

int Busy(Engine& engine) { return engine.Slot<BackgroundState>().pending; }

}  // namespace Background

bool WaitForBackground(Engine& engine, std::chrono::milliseconds timeout) {
    auto& state = engine.Slot<BackgroundState>();
    return !state.workers || state.workers->WaitIdle(timeout);
}

}  // namespace tw
