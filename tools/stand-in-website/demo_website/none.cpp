// Every build but a demo build: the product's own pages and services, no stand-in website.

#include "orlume/demo_website.hpp"

namespace orlume::demo_website {

const Website* website() {
  return nullptr;
}

}  // namespace orlume::demo_website
