#pragma once

#include <memory>

// Registers how to drop one plain singleton; used by Singleton<T> only.
void RegisterSingletonReset(void (*reset)());

// Drops every plain singleton made so far, newest first, so the next Instance() builds a fresh one.
// The game never calls it (its managers live for the run); every fresh engine that is the only one
// alive calls it, and tests may call it between engines.
void ResetSingletons();

// A plain manager object, made on the first Instance() and kept for the run.
// Main thread only: there is no lock.
template <class T>
class Singleton {
  public:
    static T& Instance() {
        if (!instance) {
            instance = std::make_unique<T>();
            RegisterSingletonReset([] { instance.reset(); });
        }
        return *instance;
    }

  protected:
    Singleton() = default;

  private:
    static inline std::unique_ptr<T> instance;
};
