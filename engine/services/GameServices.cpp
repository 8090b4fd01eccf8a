/*
 * Runs backend calls one at a time on a worker thread and hands their answers back on the main
 * thread. A request is wrapped by Submit() into a job with a run and a cancel path, queued by
 * Enqueue(), executed by WorkerLoop() and answered through MainThreadQueue. The backend, identity
 * and sign-in flags change on the main thread, and jobs carry copies of the identity. The mutex
 * guards the job queue and the worker's flags. The backend must not be replaced until the worker
 * has been joined, because jobs reach it through backend_ without a lock.
 */
#include "services/GameServices.h"

#include "core/Log.h"
#include "core/MainThreadQueue.h"
#include "store/SettingsStore.h"

namespace lark::services {

namespace {

// Rethrows to recover the type: a ServiceError keeps its status, and anything else becomes a 500
// with its message.
ServiceError AsServiceError(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const ServiceError& s) {
    return s;
  } catch (...) {
    return ServiceError(500, "internal", ExceptionMessage(std::current_exception()));
  }
}

}  // namespace

GameServices& GameServices::Get() {
  // Never destroyed: the worker is stopped by the exit handler below, while the queue lives.
  static GameServices* services = [] {
    auto* s = new GameServices();
    std::atexit([] { GameServices::Get().StopWorker(); });
    return s;
  }();
  return *services;
}

GameServices::~GameServices() { StopWorker(); }

ServicesBackend& GameServices::Backend() {
  if (!backend_) backend_ = MakeConfiguredBackend();
  return *backend_;
}

// Calls work on the worker and then on the main thread. Either run or cancel delivers one reply,
// so a cancelled call is answered with a failure. A null owner means the answer does not depend on
// any object's life.
template <class T>
void GameServices::Submit(const Object* owner, std::function<T()> work, Then<T> then) {
  if (Backend().IsHeld()) return;
  std::shared_ptr<Life> life = owner ? owner->LifeToken() : nullptr;
  std::uint64_t generation = generation_;
  auto deliver = [this, life, generation, then](Reply<T> reply) {
    MainThreadQueue::Get().Post([this, life, generation, then, reply = std::move(reply)] {
      // Both checks happen at delivery, not when the call is made, because the backend may be
      // replaced or the owner destroyed while the reply waits.
      if (generation != generation_) return;
      if (life && !life->alive) return;
      if (then) then(reply);
    });
  };
  Enqueue({[work = std::move(work), deliver] {
             try {
               deliver(Reply<T>::Ok(work()));
             } catch (...) {
               deliver(Reply<T>::Failed(AsServiceError(std::current_exception())));
             }
           },
           [deliver] { deliver(Reply<T>::Failed(Unavailable("the call was cancelled"))); }});
}

// The single worker takes jobs in order, so calls queued after this one run after Start() has
// finished.
void GameServices::Initialize(const Object* owner, Then<Done> then) {
  Backend();  // chosen here, on the main thread: the choice reads the settings store
  Submit<Done>(
      owner,
      [this] {
        backend_->Start();
        return Done{};
      },
      [this, then](const Reply<Done>& r) {
        if (r.ok()) started_ = true;
        if (then) then(r);
      });
}

void GameServices::SignInAnonymously(const Object* owner, Then<Done> then) {
  std::shared_ptr<Life> life = owner ? owner->LifeToken() : nullptr;
  // Requests made while a sign-in is on its way share its answer: one identity per device.
  signInWaiters_.push_back([life, then](const Reply<Done>& r) {
    if (then && (!life || life->alive)) then(r);
  });
  if (signingIn_) return;
  ServicesBackend& backend = Backend();
  // A held backend gives no answer, so the waiter stays listed until UseBackend() clears it, and
  // signingIn_ stays false.
  if (backend.IsHeld()) return;
  signingIn_ = true;
  const std::string prefix = backend.IdentityKeyPrefix();
  Identity known{SettingsStore::GetString(prefix + "Id"), SettingsStore::GetString(prefix + "Secret")};
  // The answer is delivered whatever becomes of the owner: the run's sign-in state and the
  // notifications follow it even when the screen that asked has closed.
  Submit<Identity>(
      nullptr, [this, known] { return backend_->SignIn(known); },
      [this, prefix](const Reply<Identity>& r) {
        signingIn_ = false;
        if (r.ok()) {
          identity_ = r.Value();
          // Writes to the settings only when the backend returned a different identity, such as
          // after a new sign-up.
          if (identity_.playerId != SettingsStore::GetString(prefix + "Id") ||
              identity_.secret != SettingsStore::GetString(prefix + "Secret")) {
            SettingsStore::SetString(prefix + "Id", identity_.playerId);
            SettingsStore::SetString(prefix + "Secret", identity_.secret);
            SettingsStore::Save();
          }
          signedIn_ = true;
          authorized_ = true;
        }
        auto reply =
            r.ok() ? Reply<Done>::Ok(Done{}) : Reply<Done>::Failed(ServiceError(503, "sign_in", r.ErrorMessage()));
        // The list is moved out before the calls, and signingIn_ is already false, so a waiter may
        // ask to sign in again without changing the list being walked.
        auto waiters = std::move(signInWaiters_);
        signInWaiters_.clear();
        for (auto& w : waiters) Guarded("Exception in a sign-in answer: ", [&] { w(reply); });
        if (r.ok())
          signedIn.Raise();
        else
          signInFailed.Raise(r.ErrorMessage());
      });
}

// The identity is copied when the call is made, so a later sign-in does not alter calls already
// queued.
void GameServices::GetPlayerName(bool generate, const Object* owner, Then<std::string> then) {
  Backend();
  Submit<std::string>(
      owner, [this, who = identity_, generate] { return backend_->PlayerName(who, generate); }, std::move(then));
}

void GameServices::UpdatePlayerName(const std::string& name, const Object* owner, Then<std::string> then) {
  Backend();
  Submit<std::string>(
      owner, [this, who = identity_, name] { return backend_->Rename(who, name); }, std::move(then));
}

void GameServices::AddPlayerScore(const std::string& board, double score, const Object* owner, Then<Done> then) {
  Backend();
  Submit<Done>(
      owner,
      [this, who = identity_, board, score] {
        backend_->AddScore(who, board, score);
        return Done{};
      },
      std::move(then));
}

void GameServices::GetPlayerRange(const std::string& board, int limit, const Object* owner,
                                  Then<std::vector<ScoreEntry>> then) {
  Backend();
  Submit<std::vector<ScoreEntry>>(
      owner, [this, who = identity_, board, limit] { return backend_->Range(who, board, limit); }, std::move(then));
}

void GameServices::GetScores(const std::string& board, std::int64_t offset, int limit, const Object* owner,
                             Then<std::vector<ScoreEntry>> then) {
  Backend();
  Submit<std::vector<ScoreEntry>>(
      owner, [this, who = identity_, board, offset, limit] { return backend_->Page(who, board, offset, limit); },
      std::move(then));
}

// Events before sign-in are dropped without notice, as there is no identity to record them under.
void GameServices::RecordEvent(const std::string& name) {
  if (!signedIn_) return;
  Submit<Done>(
      nullptr,
      [this, who = identity_, name] {
        backend_->RecordEvent(who, name);
        return Done{};
      },
      nullptr);
}

// Starts the worker with the first job, and again after StopWorker() has joined the previous one.
void GameServices::Enqueue(Job job) {
  std::lock_guard lock(mutex_);
  if (!worker_.joinable()) {
    stopping_ = false;
    worker_ = std::thread([this] { WorkerLoop(); });
  }
  jobs_.push_back(std::move(job));
  wake_.notify_one();
}

void GameServices::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping with nothing left
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Read under the lock, which is then released so that Enqueue() does not block during a slow
    // call. Once stopping, the jobs left are cancelled one by one rather than discarded, so each
    // still posts its reply.
    bool cancel = stopping_;
    lock.unlock();
    if (cancel)
      job.cancel();
    else
      job.run();
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

// Waits for the running job to finish and the rest to be cancelled. It must not be called from the
// worker, which cannot join itself.
void GameServices::StopWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
  }
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(mutex_);
  stopping_ = false;
}

void GameServices::UseBackend(std::unique_ptr<ServicesBackend> backend) {
  StopWorker();
  // Raised after the join and before RunPending(), so the old replies run through the queue and
  // are ignored there.
  ++generation_;  // the cancelled calls' answers are dropped
  MainThreadQueue::Get().RunPending();
  backend_ = std::move(backend);
  identity_ = {};
  started_ = signedIn_ = authorized_ = signingIn_ = false;
  signInWaiters_.clear();
  signedIn.Clear();
  signInFailed.Clear();
}

// Must run on the main thread, as it delivers the answers itself. busy_ stays set until a job has
// posted its reply, so an idle worker means the replies are already queued. Callbacks may queue
// new calls, hence the loop.
void GameServices::RunUntilIdle() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }
    if (MainThreadQueue::Get().pending() == 0) {
      // Checks the worker again after seeing no pending replies, since the two are read under
      // different locks.
      std::lock_guard lock(mutex_);
      if (jobs_.empty() && !busy_) return;
      continue;
    }
    MainThreadQueue::Get().RunPending();
  }
}

}  // namespace lark::services
