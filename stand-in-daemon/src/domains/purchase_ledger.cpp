// The purchase history: the player's receipts newest first, a page at a time, and the refund state
// of one purchase. A refund under way moves on each time it is asked about: processing, then
// confirmed, then completed.

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

#include "domains.hpp"
#include "item_shop_world.hpp"
#include "orlume/commerce/protocol.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace purchases = orlume::auth::purchases;

constexpr std::size_t RECEIPTS_PAGE = 4;

protocol::Response purchases_rejected(purchases::Problem problem) {
  return commerce::response::PurchasesRejected{protocol::VERSION, problem};
}
protocol::Response purchases_sign_in_required() {
  return purchases_rejected(purchases::Problem::sign_in_required);
}

std::string ledger_cursor(std::size_t offset) {
  return "ledger/" + std::to_string(offset);
}

// Gives nothing for a cursor that was not handed out, which ledger answers as an invalid request.
// Without a cursor an empty history is still a valid, empty page.
std::optional<purchases::Reply> page(const ShopWorld& shop, const std::string& player_id,
                                     const purchases::PageAsked& asked) {
  std::size_t offset = 0;
  // With 10 receipts the valid cursors are "ledger/4" and "ledger/8". For "ledger/5" the offset
  // goes 4, 8, 12 without a match and passes the end, so the page is refused.
  if (asked.cursor) {
    // Only the cursors handed out are served.
    for (offset = RECEIPTS_PAGE; offset < shop.ledger.size() && ledger_cursor(offset) != *asked.cursor;)
      offset += RECEIPTS_PAGE;
    if (offset >= shop.ledger.size()) return std::nullopt;
  }
  purchases::Page answer{.player_id = player_id};
  const std::size_t end = std::min(shop.ledger.size(), offset + RECEIPTS_PAGE);
  answer.receipts.assign(shop.ledger.begin() + static_cast<std::ptrdiff_t>(offset),
                         shop.ledger.begin() + static_cast<std::ptrdiff_t>(end));
  // A cursor is given only when receipts remain: 4 receipts fill one page and end there, while 5
  // lead to "ledger/4" with the last one.
  if (end < shop.ledger.size()) answer.next_cursor = ledger_cursor(end);
  return answer;
}

// Takes one step at most per call; two separate ifs would carry a refund from processing to
// completed at once. Any other status, completed included, stays as it is.
void move_on(purchases::Refund& refund) {
  if (refund.status == "processing") {
    refund.status = "confirmed";
  } else if (refund.status == "confirmed") {
    refund.status = "completed";
  }
}

std::optional<purchases::Reply> refund_status(ShopWorld& shop, const std::string& player_id,
                                              const purchases::RefundAsked& asked) {
  const bool known = std::ranges::any_of(
      shop.ledger, [&](const purchases::Receipt& receipt) { return receipt.command_id == asked.command_id; });
  // A purchase in the ledger without refunds is not an error: it gets a status with an empty list.
  if (!known) return std::nullopt;
  purchases::RefundStatus status{.player_id = player_id, .command_id = asked.command_id};
  if (auto found = shop.refunds.find(asked.command_id); found != shop.refunds.end()) {
    // Copied before the stored refunds move on, so the first question is answered with processing
    // and the step shows in the next answer. The loop takes references because it must change the
    // stored entries.
    status.refunds = found->second;
    for (purchases::Refund& refund : found->second) move_on(refund);
  }
  return status;
}

Reply ledger(const commerce::command::Purchases& asked, Visit& visit) {
  ShopWorld* shop = shop_world(visit);
  if (shop == nullptr) return answer(purchases_rejected(purchases::Problem::unavailable));
  std::optional<purchases::Reply> reply;
  if (const auto* paging = std::get_if<purchases::PageAsked>(&asked.action)) {
    reply = page(*shop, asked.player_id, *paging);
    if (!reply) return answer(purchases_rejected(purchases::Problem::invalid_request));
  } else {
    // The action must be a RefundAsked once paging is ruled out. Were a third kind added to the
    // variant, std::get would throw here.
    reply = refund_status(*shop, asked.player_id, std::get<purchases::RefundAsked>(asked.action));
    if (!reply) return answer(purchases_rejected(purchases::Problem::not_found));
  }
  return answer(commerce::response::Purchases{protocol::VERSION, std::move(*reply)});
}

}  // namespace

std::span<const Row> purchase_ledger_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::Purchases, &ledger>(SHOP_DATA, &purchases_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
