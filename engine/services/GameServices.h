#pragma once
// The game's client of its online services. Every call returns at once: the backend works on
// one worker thread, in the order the calls were made, and the continuation runs on the main
// thread through the MainThreadQueue. A call made for an owner (a component) drops its
// continuation when the owner was destroyed before the answer came. Main thread only, except
// where noted. The sign-in lasts for the whole run.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/Notification.h"
#include "core/Object.h"
#include "services/ServiceTypes.h"
#include "services/ServicesBackend.h"

namespace lark::services {

// The answer to a call: a value or the failure's message. Value() throws ServiceError for a
// failure, so a guarded continuation logs it with its own prefix.
template <class T>
class Reply {
 public:
  static Reply Ok(T value) {
    Reply r;
    r.value_ = std::move(value);
    return r;
  }
  static Reply Failed(ServiceError error) {
    Reply r;
    r.error_ = std::make_shared<ServiceError>(std::move(error));
    return r;
  }
  bool ok() const { return value_.has_value(); }
  const T& Value() const {
    if (!value_) throw *error_;
    return *value_;
  }
  std::string ErrorMessage() const { return error_ ? error_->what() : std::string(); }

 private:
  std::optional<T> value_;
  std::shared_ptr<ServiceError> error_;
};

struct Done {};

class GameServices {
 public:
  template <class T>
  using Then = std::function<void(const Reply<T>&)>;

  static GameServices& Get();

  // Starts the backend (chosen from the settings on first use unless one was given).
  void Initialize(const Object* owner, Then<Done> then);
  bool IsSignedIn() const { return signedIn_; }
  // Whether the backend is held (a headless run without services): calls never answer, and the
  // game's online components stay idle.
  bool IsHeld() { return Backend().IsHeld(); }
  bool IsAuthorized() const { return authorized_; }
  // Resumes the device's anonymous identity or creates one (kept in the settings store), then
  // raises signedIn; a failure raises signInFailed with its message.
  void SignInAnonymously(const Object* owner, Then<Done> then);
  void GetPlayerName(bool generate, const Object* owner, Then<std::string> then);
  void UpdatePlayerName(const std::string& name, const Object* owner, Then<std::string> then);
  void AddPlayerScore(const std::string& board, double score, const Object* owner, Then<Done> then);
  void GetPlayerRange(const std::string& board, int limit, const Object* owner, Then<std::vector<ScoreEntry>> then);
  void GetScores(const std::string& board, std::int64_t offset, int limit, const Object* owner,
                 Then<std::vector<ScoreEntry>> then);
  // An analytics event; sent once signed in, dropped (with nothing logged) otherwise.
  void RecordEvent(const std::string& name);

  Notification<> signedIn;
  Notification<const std::string&> signInFailed;

  // Replaces the backend and forgets the sign-in and every listener (tests, tools). Waits for
  // the call in progress; calls still queued fail as cancelled.
  void UseBackend(std::unique_ptr<ServicesBackend> backend);
  // Waits until the worker is idle and every continuation has run (tests, tools, shutdown).
  void RunUntilIdle();

  ~GameServices();

 private:
  GameServices() = default;
  struct Job {
    std::function<void()> run;     // on the worker
    std::function<void()> cancel;  // on the worker, when the job is dropped
  };
  template <class T>
  void Submit(const Object* owner, std::function<T()> work, Then<T> then);
  void Enqueue(Job job);
  void WorkerLoop();
  void StopWorker();
  ServicesBackend& Backend();

  std::unique_ptr<ServicesBackend> backend_;  // used on the worker only, once made
  Identity identity_;                         // main thread; copied into each job
  bool started_ = false;
  bool signingIn_ = false;  // a sign-in is on its way: later requests wait for it
  std::vector<std::function<void(const Reply<Done>&)>> signInWaiters_;
  bool signedIn_ = false;
  bool authorized_ = false;
  std::uint64_t generation_ = 0;  // bumped by UseBackend: answers of an older backend are dropped

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace lark::services
