// Message queues, one per thread, as windows use them: messages posted to a
// window wait in its thread's queue until that thread's message loop takes
// them; a message sent from another thread is handled by the window's thread
// while it reads its queue, and the sender waits for the result (handling
// messages sent to its own thread meanwhile, so two threads sending to each
// other do not block each other).
#pragma once

#include <functional>

#include "platform/WinTypes.h"

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt{};
};

constexpr UINT WM_QUIT = 0x0012;
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Sent from another thread: delivered through the window's thread, the caller
// waits. To a window that is gone, or whose thread has ended: 0.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queued for the window's thread; false for a window that is gone.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Handles messages sent to this thread, then takes the next posted message
// (for the window, or any when hwnd is null, within the range when one is
// given). GetMessageW waits for one and returns FALSE for WM_QUIT.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Turns a key press into WM_CHAR for the keys that type a character.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);

// Timers of the calling thread's windows. WM_TIMER is made when the queue is
// read and a timer is due, at most one per timer at a time, like WM_PAINT.
// Timers run on the process clock below. 0 for a window of another thread.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, void* timerProc = nullptr);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

namespace platform {

// Handles every message waiting for this thread (sent and posted) without
// blocking; returns false once WM_QUIT was taken.
bool PumpWaitingMessages();

// Waits until a message arrives for this thread or the time passes (-1: no limit).
void WaitForMessage(int timeoutMs);

// The clock timers run on, in milliseconds. It follows the system's steady
// clock until a test takes it over with UseManualClock; from then on it moves
// only by AdvanceClock.
ULONGLONG ClockNow();
void UseManualClock(bool manual);
// Moves the manual clock on. The calling thread's timers fire at every due time
// passed on the way (its waiting messages are handled at each), so a 100 ms
// timer fires three times in 350 ms; other threads' timers become due and
// those threads are woken.
void AdvanceClock(ULONGLONG ms);

// Runs a function on the thread of a window (or a thread), in order with the
// messages posted there, when that thread reads its queue. False (and the
// function dropped) when the window or thread is gone.
bool PostTask(HWND hwnd, std::function<void()> task);
bool PostThreadTask(DWORD threadId, std::function<void()> task);

// Wakes a thread that waits for messages, so that a loop running in real time
// can be told from another thread to look again.
void WakeThread(DWORD threadId);

// Whether the message is a task posted with PostTask (dispatching it runs it).
bool IsTaskMessage(const MSG& msg);

}  // namespace platform
