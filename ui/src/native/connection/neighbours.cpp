/*
 * Finds the neighbours registered with the application, or falls back to one shared default, so
 * callers get a reference without a null check.
 */
#include "orlume/native/connection/neighbours.hpp"

namespace orlume::native {

Neighbours& neighbours(const platform::App& app) {
  // Built on the first call and kept for the rest of the program. Callers without a registration
  // share this one object, so a change made through the returned reference would be visible to the
  // others.
  static Neighbours nobody;
  Neighbours* registered = app.state<Neighbours>();
  return registered != nullptr ? *registered : nobody;
}

}  // namespace orlume::native
