/*
 * The handler stores the signal's number in one process-wide atomic, which the run polls and
 * clears. The saved previous handlers are process-wide too, so only one instance may live at a
 * time.
 */
#include "app/StopSignals.h"

#include <signal.h>

#include <atomic>

namespace app {
namespace {

std::atomic<int> g_requested{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

struct sigaction g_previousTerm {};
struct sigaction g_previousInt {};

void OnStopSignal(int signal) { g_requested.store(signal); }

}  // namespace

StopSignals::StopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // System calls interrupted by the signal resume where they can, instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &g_previousTerm);
  sigaction(SIGINT, &action, &g_previousInt);
}

StopSignals::~StopSignals() {
  sigaction(SIGTERM, &g_previousTerm, nullptr);
  sigaction(SIGINT, &g_previousInt, nullptr);
}

int StopSignals::Requested() { return g_requested.load(); }

void StopSignals::Clear() { g_requested.store(0); }

}  // namespace app
