#include "services.hpp"

namespace orlume::platform::gtk {

Services make_services(Backend::Impl&) {
  return Services{};
}

}  // namespace orlume::platform::gtk
