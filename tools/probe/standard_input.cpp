/*
 * Reads all of standard input into one string, line feeds included.
 */
#include <iostream>
#include <sstream>

#include "verbs.hpp"

namespace orlume::probe {

std::string read_standard_input() {
  std::ostringstream input;
  input << std::cin.rdbuf();
  return std::move(input).str();
}

}  // namespace orlume::probe
