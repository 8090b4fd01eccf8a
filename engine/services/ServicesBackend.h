#pragma once
// What the game's services client asks of a backend. Every call blocks, so the client runs
// them on its worker thread only; a refusal or a failure is a ServiceError.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/ServiceTypes.h"

namespace lark::services {

class ServicesBackend {
 public:
  virtual ~ServicesBackend() = default;
  // Settings-store keys that keep this backend's anonymous identity on the device.
  virtual std::string IdentityKeyPrefix() const = 0;
  // Readies the backend; throws when the services cannot be used (offline).
  virtual void Start() = 0;
  // Resumes `known` when the backend accepts it, else signs up a new anonymous player.
  virtual Identity SignIn(const Identity& known) = 0;
  virtual std::string PlayerName(const Identity& who, bool generate) = 0;
  virtual std::string Rename(const Identity& who, const std::string& name) = 0;
  virtual void AddScore(const Identity& who, const std::string& board, double score) = 0;
  virtual std::vector<ScoreEntry> Range(const Identity& who, const std::string& board, int limit) = 0;
  virtual std::vector<ScoreEntry> Page(const Identity& who, const std::string& board, std::int64_t offset,
                                       int limit) = 0;
  virtual void RecordEvent(const Identity& who, const std::string& name) = 0;
  // A held backend is never called: calls wait and no answer ever comes.
  virtual bool IsHeld() const { return false; }
};

// The service logic in-process on an SQLite file (the player's own scores, no server).
std::unique_ptr<ServicesBackend> MakeEmbeddedBackend(const std::string& databasePath);
// HTTP/JSON to a larkspur-services at `address` ("http://host:port").
std::unique_ptr<ServicesBackend> MakeRemoteBackend(const std::string& address);
// A device without the services: Start fails.
std::unique_ptr<ServicesBackend> MakeOfflineBackend();
// Calls that never answer: what a headless run (the scenario runner) gets unless its
// environment names a backend, so scripted runs stay the same from run to run.
std::unique_ptr<ServicesBackend> MakeHeldBackend();

// The backend the settings ask for: $LARKSPUR_SERVICES, else the stored "ServicesAddress":
// "offline", "embedded", "held" or an http:// address; empty means embedded, in scores.sqlite
// beside the settings store's file (held in a headless run). Reads the settings store: main
// thread only.
std::unique_ptr<ServicesBackend> MakeConfiguredBackend();

}  // namespace lark::services
