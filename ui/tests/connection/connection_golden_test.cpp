// The status records' golden files are also the page's fixtures (frontend/test/fixtures/connection):
// one file per state, each exactly what the native writer produces. A member renamed on the native
// side stops its file from reading or from writing back byte for byte; renamed on the page's side,
// the page's own tests fail on the same files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/environment/environment.hpp"
#include "orlume/native/connection/status.hpp"

namespace orlume::native {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenFolder = fs::path(ORLUME_SOURCE_DIR) / "frontend" / "test" / "fixtures" / "connection";

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file without the one line break an editor leaves at its end.
std::string golden_text(const fs::path& path) {
  std::string text = file_text(path);
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

std::string state_of(const Connection& status) {
  auto written = write_status(status);
  if (!written) return "unwritable: " + written.error().text;
  auto value = json::parse(*written);
  const json::Value* state = value ? value->find("state") : nullptr;
  return state != nullptr && state->kind() == json::Kind::string ? state->as_string()
                                                                 : "no state in " + *written;
}

// Every state name of the record's description, one per alternative.
template <std::size_t... I>
std::set<std::string> state_names(std::index_sequence<I...>) {
  return {state_of(Connection(std::in_place_index<I>))...};
}

std::set<std::string> golden_states() {
  std::set<std::string> states;
  for (const auto& entry : fs::directory_iterator(kGoldenFolder)) {
    if (entry.path().extension() == ".json") states.insert(entry.path().stem().string());
  }
  return states;
}

TEST(ConnectionGolden, ThereIsOneFilePerStateOfTheRecord) {
  ASSERT_TRUE(fs::is_directory(kGoldenFolder)) << kGoldenFolder;
  EXPECT_EQ(golden_states(), state_names(std::make_index_sequence<std::variant_size_v<Connection>>{}));
}

TEST(ConnectionGolden, EveryFileIsWhatTheWriterWritesForItsRecord) {
  for (const auto& state : golden_states()) {
    const std::string golden = golden_text(kGoldenFolder / (state + ".json"));
    auto read = json::read_text<Connection>(golden);
    ASSERT_TRUE(read.has_value()) << state << ".json: " << read.error().text;
    EXPECT_EQ(state_of(*read), state) << state << ".json holds another state";
    auto written = write_status(*read);
    ASSERT_TRUE(written.has_value()) << state;
    EXPECT_EQ(*written, golden) << state << ".json differs from the writer's form";
  }
}

TEST(ConnectionGolden, ConnectedCarriesThePasswordResetPageTheProductSends) {
  auto read = json::read_text<Connection>(golden_text(kGoldenFolder / "connected.json"));
  ASSERT_TRUE(read.has_value()) << read.error().text;
  const auto* connected = std::get_if<connection::Connected>(&*read);
  ASSERT_NE(connected, nullptr);
  const environment::Environment production(environment::Environment::Production);
  EXPECT_EQ(connected->password_reset, production.password_reset());
}

// The reader behind the golden check refuses what the writer would never produce.
TEST(ConnectionGolden, ARenamedOrMissingMemberDoesNotRead) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"state":"game_checkout","game_checkout":{"revision":4,"prompt":null}})",
       "unknown field `game_checkout`, expected `checkout`"},
      {R"({"state":"connected","account":{"revision":1,"status":"signed_out"},)"
       R"("passwordReset":{"kind":"emailed_link"},"library":null})",
       "unknown field `passwordReset`, expected one of `account`, `library`, `password_reset`"},
      {R"({"state":"web_games","webGames":{}})", "unknown field `webGames`, expected `web_games`"},
      {R"({"state":"account"})", "missing field `account`"},
      {R"({"state":"paused"})",
       "unknown variant `paused`, expected one of `connecting`, `connected`, `account`, `library`, "
       "`web_games`, "
       "`social`, `game_checkout`, `disconnected`"},
  };
  for (const auto& c : cases) {
    auto read = json::read_text<Connection>(c.text);
    ASSERT_FALSE(read.has_value()) << c.text;
    EXPECT_EQ(read.error().text, c.error) << c.text;
  }
}

}  // namespace
}  // namespace orlume::native
