#include "platform/device/desktop/desktop_notifier.h"

#include <dlfcn.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/core/log.h"
#include "platform/device/local_notifications.h"

namespace engine {
namespace {

// The few libnotify and GLib calls used, declared here so the build needs no
// GLib headers; their C signatures have been stable since libnotify 0.7.
using NotifyInit = int (*)(const char* appName);
using NotificationNew = void* (*)(const char* summary, const char* body, const char* icon);
using NotificationShow = int (*)(void* notification, void** error);
using ObjectUnref = void (*)(void* object);
using ErrorFree = void (*)(void* error);

struct GError {
  unsigned domain;
  int code;
  char* message;
};

// Without a session bus, GLib would try to start one through X11; asking
// first keeps a headless server or a bare console quiet.
bool HasSessionBus() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

}  // namespace

struct DesktopNotifier::Worker {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<LocalNotification> queue;
  bool stopping = false;
  std::string iconPath;

  // Filled on the worker thread only.
  bool broken = false;
  NotificationNew notificationNew = nullptr;
  NotificationShow notificationShow = nullptr;
  ObjectUnref objectUnref = nullptr;
  ErrorFree errorFree = nullptr;

  // One line, then silence: reminders are not worth a log full of the same failure.
  void GiveUp(const std::string& why) {
    broken = true;
    Log::Warning("Desktop notifications are off: " + why);
  }

  bool Load() {
    if (!HasSessionBus()) {
      GiveUp("no session bus");
      return false;
    }
    void* library = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      GiveUp(std::string("cannot load libnotify (") + dlerror() + ")");
      return false;
    }
    auto init = reinterpret_cast<NotifyInit>(dlsym(library, "notify_init"));
    notificationNew = reinterpret_cast<NotificationNew>(dlsym(library, "notify_notification_new"));
    notificationShow = reinterpret_cast<NotificationShow>(dlsym(library, "notify_notification_show"));
    objectUnref = reinterpret_cast<ObjectUnref>(dlsym(library, "g_object_unref"));
    errorFree = reinterpret_cast<ErrorFree>(dlsym(library, "g_error_free"));
    if (!init || !notificationNew || !notificationShow || !objectUnref || !errorFree) {
      GiveUp("libnotify lacks the calls it should have");
      return false;
    }
    if (!init("Tessera")) {
      GiveUp("libnotify did not start");
      return false;
    }
    return true;
  }

  void Send(const LocalNotification& n) {
    void* notification = notificationNew(n.title.c_str(), n.body.empty() ? nullptr : n.body.c_str(),
                                         iconPath.empty() ? nullptr : iconPath.c_str());
    if (!notification) return GiveUp("libnotify made no notification");
    void* error = nullptr;
    if (!notificationShow(notification, &error)) {
      const std::string why = error ? static_cast<GError*>(error)->message : "no answer";
      if (error) errorFree(error);
      GiveUp("the notification service refused (" + why + ")");
    }
    objectUnref(notification);
  }

  void Run() {
    bool loaded = false;
    for (;;) {
      LocalNotification next;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        next = std::move(queue.front());
        queue.pop_front();
      }
      if (broken) continue;
      if (!loaded && !(loaded = Load())) continue;
      Send(next);
    }
  }
};

DesktopNotifier::DesktopNotifier(std::string iconPath) : worker_(std::make_shared<Worker>()) {
  worker_->iconPath = std::move(iconPath);
}

DesktopNotifier::~DesktopNotifier() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
  }
  worker_->wake.notify_all();
}

void DesktopNotifier::Show(const LocalNotification& notification) {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->queue.push_back(notification);
  }
  worker_->wake.notify_all();
  if (started_) return;
  started_ = true;
  // Detached, holding the worker: a call stuck on a silent daemon must never
  // hold up the game's exit.
  std::thread([worker = worker_] { worker->Run(); }).detach();
}

}  // namespace engine
