#pragma once
// The store's personalised home: rows of games composed by the daemon.

#include <optional>
#include <string>
#include <vector>

#include "orlume/catalog/game.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::auth::front_page {

struct Row {
  // Store events name the row by it.
  std::string key;
  std::string kind;
  std::string title;
  std::optional<std::string> tag{};
  std::vector<catalog::Game> items;
};

constexpr auto describe(json::tag<Row>) {
  return json::record<Row>("Row", json::lenient, json::member("key", &Row::key),
                           json::member("kind", &Row::kind), json::member("title", &Row::title),
                           json::member("tag", &Row::tag, json::absent_as_null),
                           json::member("items", &Row::items));
}

struct FrontPage {
  std::string lineup_id;
  // This serving of the page; the page's store events carry it.
  std::optional<std::string> served_id{};
  std::string platform;
  std::vector<Row> rows;
};

constexpr auto describe(json::tag<FrontPage>) {
  return json::record<FrontPage>("FrontPage", json::lenient, json::member("lineupId", &FrontPage::lineup_id),
                                 json::member("servedId", &FrontPage::served_id, json::absent_as_null),
                                 json::member("platform", &FrontPage::platform),
                                 json::member("rows", &FrontPage::rows));
}

}  // namespace orlume::auth::front_page
