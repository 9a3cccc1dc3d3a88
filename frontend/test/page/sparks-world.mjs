// The sparks wallet a page test or a screenshot puts in the page, and the way to a page by link.

/**
 * A sparks wallet in the page: `desktop_sparks` answers from `window.__wallet`, a buy opens an order
 * and announces its payment view, and `window.__pay()` settles it as the payment page's pay button
 * would: paid, credited, the view closed.
 */
export function installWallet(page, { player, revision }) {
  return page.evaluate(
    ([player, revision]) => {
      const packs = [
        { packId: "pack_small", displayName: "Handful", sparksAmount: 100, currency: "USD", fiatMinorAmount: 199 },
        { packId: "pack_large", displayName: "Treasure", sparksAmount: 1200, currency: "USD", fiatMinorAmount: 1999 },
      ];
      const wallet = {
        playerId: player,
        balance: { amount: 250, revision: 1 },
        catalog: { sandbox: true, canPurchaseSparks: true, packs, purchaseBlockReason: null },
        pending: null,
        checkout: null,
        problem: null,
      };
      window.__wallet = wallet;
      window.__fake.script("desktop_sparks", ({ action }) => {
        if (action.kind === "buy") {
          const pack = packs.find((each) => each.packId === action.packId);
          wallet.pending = pack;
          wallet.checkout = {
            ...pack,
            orderId: "spo_1",
            status: "open",
            expiresAt: "2030-01-01T00:00:00Z",
            complete: false,
          };
          setTimeout(() =>
            window.__fake.emit("desktop-checkout", {
              id: 1,
              playerId: player,
              accountRevision: revision,
              orderId: "spo_1",
              browserRequired: false,
            }),
          );
        }
        if (action.kind === "finish") {
          wallet.pending = null;
          wallet.checkout = null;
        }
        return structuredClone(wallet);
      });
      window.__fake.reply("desktop_checkout_mount", null);
      window.__fake.reply("desktop_checkout_close", null);
      window.__pay = () => {
        const amount = wallet.pending.sparksAmount;
        wallet.balance = { amount: wallet.balance.amount + amount, revision: 2 };
        wallet.checkout = {
          ...wallet.checkout,
          status: "paid",
          complete: true,
          fulfillment: {
            state: "credited",
            receipt: { receiptId: "r1", commandId: "c1", sparksAmount: amount, creditedAt: "2030-01-01T00:00:00Z" },
          },
        };
        window.__fake.emit("desktop-checkout", null);
      };
    },
    [player, revision],
  );
}

/**
 * A paid game for sale in the page: a buy of `gameId` leaves its purchase pending and announces its
 * payment view; `window.__paid()` settles it as the payment page would: paid, owned, the view closed.
 */
export function sellGame(page, { player, revision, gameId, amountMinor }) {
  return page.evaluate(
    ([player, revision, sold, amountMinor]) => {
      const sale = { playerId: player, gameId: sold, purchase: null, pending: false, owned: false, problem: null };
      window.__fake.script("desktop_game_purchase", ({ gameId, action }) => {
        if (gameId !== sold) return { ...sale, gameId };
        if (action.kind === "buy") {
          sale.purchase = { purchaseId: "gpu_7", gameId, state: "pending", currency: "USD", amountMinor };
          sale.pending = true;
          setTimeout(() =>
            window.__fake.emit("desktop-checkout", {
              id: 2,
              playerId: player,
              accountRevision: revision,
              orderId: "gpu_7",
              browserRequired: false,
            }),
          );
        }
        return structuredClone(sale);
      });
      window.__fake.reply("desktop_checkout_mount", null);
      window.__fake.reply("desktop_checkout_close", null);
      window.__paid = () => {
        sale.purchase.state = "paid";
        sale.pending = false;
        sale.owned = true;
        window.__fake.emit("desktop-checkout", null);
      };
    },
    [player, revision, gameId, amountMinor],
  );
}

export async function showPage(page, name) {
  await page.evaluate((target) => {
    window.__fake.pendingLink = { kind: "page", page: target };
    window.__fake.emit("desktop-link");
  }, name);
}
