#pragma once
// Constructors of the Linux plugins; services.cpp puts them together.

#include <memory>
#include <string>

#include "impl.hpp"

namespace orlume::platform::gtk {

std::shared_ptr<Opener> make_opener();
std::shared_ptr<Notifier> make_notifier(std::string application_name);
std::shared_ptr<Dialogs> make_dialogs(std::weak_ptr<Shared> shared);
std::shared_ptr<Menus> make_menus(Backend::Impl& impl);

}  // namespace orlume::platform::gtk
