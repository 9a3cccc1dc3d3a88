// The page's one object for reaching the native side. Views call its operations by name; it invokes the
// command, applies the account guards and turns failures into the page's error values.

import type { NativeBridge, Unlisten } from "../native/bridge";
import { listen } from "../native/bridge";
import type { ArgsOf, CommandName, ReplyOf } from "../native/commands";
import type { CheckoutView, Connection, GameCheckoutSnapshot, Json, Link, UpdateAvailable } from "../native/records";
import { createSession, type Listener, type Session } from "../session/session";
import { signedInMatch } from "../session/snapshot";
import { GUARDS, guarded, SIGN_IN_REQUIRED, type GuardRule } from "./guards";
import { createInvokeCommand, reportOncePerKey, type CrashReporter, type InvokeCommand } from "./invoke-command";
import { NativeError, signInError, toNativeError } from "./native-error";
import { acquisitionText, isProblemCode } from "./texts";

export const TEXTS = {
  signIn: "Could not start sign-in. Please try again.",
  cancelSignIn: "Could not cancel sign-in. Please try again.",
  signOut: "Sign-out could not finish. Please try again.",
  signOutEverywhere: "Couldn’t sign out everywhere. Check your connection and try again.",
  catalog: "Could not load Orlume's games. Try again.",
  noLaunching: "Game launching is not available on this computer.",
  webGameFallback: "Could not open the game. Try again.",
} as const;

const WEB_GAME_TEXTS: Readonly<Record<string, string>> = {
  sign_in_required: "Sign in again to play this game.",
  forbidden: "This game is not available for your account.",
  not_found: "This game has no web version available to play here.",
  invalid_request: "This game has no web version available to play here.",
};

export type GameAction = "repair" | "play" | "stop" | "update" | "uninstall" | "install";

export interface GameActionDetails {
  title?: string | null;
  artwork?: string | null;
}

export interface ClientOptions {
  /** The navigation shell's link check; only links it accepts reach `onLink` callbacks. */
  acceptLink?: (value: unknown) => Link | null;
}

function defaultAcceptLink(value: unknown): Link | null {
  return value !== null && typeof value === "object" && typeof (value as Link).kind === "string" ? (value as Link) : null;
}

/** The failure's string form: a code, or the message. */
function stringForm(value: unknown): string {
  return value instanceof Error ? value.toString().replace(/^Error: /, "") : String(value);
}

/** Rethrows a failure as an error with a fixed text, keeping its code for callers that compare codes. */
function withText(command: string, text: (form: string) => string) {
  return (value: unknown): never => {
    const form = stringForm(value);
    const source = value instanceof NativeError ? value : null;
    throw new NativeError({
      command,
      code: isProblemCode(form) ? form : null,
      message: text(form),
      reason: source?.reason ?? form,
      unexpected: false,
      requestId: source?.requestId ?? null,
      traceId: source?.traceId ?? null,
    });
  };
}

const acquisitionFailure = (command: string) => withText(command, acquisitionText);
const fixedFailure = (command: string, text: string) => withText(command, () => text);

export class DesktopClient {
  readonly session: Session;
  private readonly call: InvokeCommand;
  private reporter: CrashReporter | null = null;
  private readonly acceptLink: (value: unknown) => Link | null;

  constructor(
    readonly bridge: NativeBridge,
    options: ClientOptions = {},
  ) {
    this.call = createInvokeCommand(bridge, () => this.reporter);
    this.acceptLink = options.acceptLink ?? defaultAcceptLink;
    this.session = createSession((onMessage) =>
      this.call("desktop_connect", { onStatus: bridge.channel<Connection>(onMessage) }),
    );
  }

  /** Crash reporting hooks in after the client exists; each unexpected key reaches it once. */
  setCrashReporter(reporter: CrashReporter): void {
    this.reporter = reportOncePerKey(reporter);
  }

  private player(rule: GuardRule, player: string, run: () => Promise<unknown>, echoes: Record<string, unknown> = {}) {
    return guarded(this.session, rule, player, run, echoes);
  }

  private protocolFault(command: CommandName): never {
    const error = toNativeError(command, "invalid_response");
    this.reporter?.capture(error);
    throw error;
  }

  // Connection and session ------------------------------------------------------------------------

  get capabilities() {
    return this.session.capabilities;
  }
  subscribe(listener: Listener): () => void {
    return this.session.subscribe(listener);
  }
  reconnect(): Promise<void> {
    return this.session.reconnect();
  }

  async about(): Promise<{ name: string; version: string; channel: "staging" | "production" }> {
    const identifier = await this.bridge.app.identifier().catch(() => "");
    const [name, version] = await Promise.all([this.bridge.app.name(), this.bridge.app.version()]);
    return { name, version, channel: identifier.endsWith(".staging") ? "staging" : "production" };
  }

  // Application ------------------------------------------------------------------------------------

  async onQuitRequested(callback: () => void): Promise<Unlisten> {
    return listen(this.bridge, "desktop-quit-requested", () => {
      this.call("desktop_quit_shown", {}).catch(() => undefined);
      callback();
    });
  }
  quit(): Promise<null> {
    return this.call("desktop_quit", {});
  }
  async onAppUpdate(callback: (update: UpdateAvailable | null) => void): Promise<Unlisten> {
    let events = 0;
    const unlisten = await listen(this.bridge, "desktop-update", (update) => {
      events += 1;
      callback(update);
    });
    try {
      const before = events;
      const current = await this.call("desktop_update", { action: "status" });
      if (current !== null && events === before) callback(current);
    } catch {
      // The pushed events still arrive; a failed first read only misses an offer made before load.
    }
    return unlisten;
  }
  restartToUpdate(): Promise<UpdateAvailable | null> {
    return this.call("desktop_update", { action: "restart" });
  }
  retryUpdate(): Promise<UpdateAvailable | null> {
    return this.call("desktop_update", { action: "retry" });
  }
  checkForAppUpdate(): Promise<UpdateAvailable | null> {
    return this.call("desktop_update", { action: "retry" });
  }
  async onLink(callback: (link: Link) => void): Promise<Unlisten> {
    const take = async () => {
      const link = this.acceptLink(await this.call("desktop_take_link", {}));
      if (link) callback(link);
    };
    const unlisten = await listen(this.bridge, "desktop-link", () => {
      take().catch(() => undefined);
    });
    try {
      await take();
    } catch (error) {
      unlisten();
      throw error;
    }
    return unlisten;
  }
  setTheme(theme: "system" | "light" | "dark", background: string): Promise<null> {
    return this.call("desktop_set_theme", { theme: theme === "system" ? null : theme, background });
  }
  toggleFullscreen(): Promise<null> {
    return this.call("desktop_toggle_fullscreen", {});
  }
  openWebsite(destination: Json): Promise<null> {
    return this.call("desktop_open_website", { destination });
  }
  gameLink(game: string): Promise<string> {
    return this.call("desktop_game_link", { game });
  }
  analytics(event: string, properties?: Record<string, Json>): void {
    this.call("desktop_analytics", { event, properties: properties ?? {} }).catch(() => undefined);
  }
  analyticsPreference(share: boolean | null): Promise<ReplyOf<"desktop_analytics_preference">> {
    return this.call("desktop_analytics_preference", { share });
  }
  /** Invokes directly: a failing crash report must never produce another report. */
  reportError(envelope: string): Promise<unknown> {
    return this.bridge.invoke("desktop_report_error", { envelope });
  }
  openDiagnostics(): Promise<null> {
    return this.call("desktop_open_diagnostics", {});
  }
  exportDiagnostics(): Promise<null> {
    return this.call("desktop_export_diagnostics", {});
  }

  // Account ----------------------------------------------------------------------------------------

  signIn(provider: string): Promise<null> {
    return this.call("desktop_sign_in", { provider }).catch(fixedFailure("desktop_sign_in", TEXTS.signIn));
  }
  signInWithPassword(email: string, password: string): Promise<null> {
    return this.call("desktop_password_sign_in", { email, password }).catch((error) => {
      throw signInError(stringForm(error));
    });
  }
  signUp(email: string, password: string): Promise<ReplyOf<"desktop_sign_up">> {
    return this.call("desktop_sign_up", { email, password }).catch((error) => {
      throw signInError(stringForm(error));
    });
  }
  resetPassword(email: string): Promise<null> {
    return this.call("desktop_reset_password", { email }).catch((error) => {
      throw signInError(stringForm(error));
    });
  }
  cancelSignIn(): Promise<null> {
    return this.call("desktop_cancel_sign_in", {}).catch(fixedFailure("desktop_cancel_sign_in", TEXTS.cancelSignIn));
  }
  signOut(): Promise<null> {
    return this.call("desktop_sign_out", {}).catch(fixedFailure("desktop_sign_out", TEXTS.signOut));
  }
  signOutEverywhere(): Promise<null> {
    return this.call("desktop_sign_out_everywhere", {}).catch(
      fixedFailure("desktop_sign_out_everywhere", TEXTS.signOutEverywhere),
    );
  }
  async onboarding(player: string, action: Json): Promise<Json> {
    const reply = await this.call("desktop_onboarding", { playerId: player, action });
    if ((reply as { userId?: unknown } | null)?.userId !== player) throw SIGN_IN_REQUIRED;
    return reply;
  }
  settings(player: string, action: Json) {
    return this.forPlayer("desktop_settings", GUARDS.account, { playerId: player, action });
  }
  referrals(player: string, action: Json) {
    return this.forPlayer("desktop_referrals", GUARDS.account, { playerId: player, action });
  }
  passport(player: string, cursor?: string | null) {
    return this.forPlayer("desktop_passport", GUARDS.account, { playerId: player, cursor: cursor ?? null });
  }
  passportArtwork(art: { url: string; digest: string }): Promise<string> {
    return this.call("desktop_passport_artwork", { url: art.url, digest: art.digest });
  }

  // Store ------------------------------------------------------------------------------------------

  catalog(cursor?: string | null, shelf?: string | null): Promise<Json> {
    const args: ArgsOf<"desktop_catalog"> = {};
    if (cursor != null) args.cursor = cursor;
    if (shelf != null) args.shelf = shelf;
    return this.call("desktop_catalog", args).catch(fixedFailure("desktop_catalog", TEXTS.catalog));
  }
  artwork(path: string): Promise<string> {
    return this.call("desktop_artwork", { path });
  }
  storeItems(cursor: string | null, game: string | null, player: string | null): Promise<Json> {
    const playerId = game !== null ? signedInMatch(this.session.snapshot, player) : null;
    return this.call("desktop_store_items", { cursor, game, playerId });
  }
  gameDetail(game: string, player: string | null): Promise<Json> {
    return this.call("desktop_game_detail", { game, playerId: signedInMatch(this.session.snapshot, player) });
  }
  gameComments(game: string, query: Json, player: string | null): Promise<Json> {
    return this.call("desktop_game_comments", { game, query, playerId: signedInMatch(this.session.snapshot, player) });
  }
  gameUpdates(game: string, cursor: string | null, player: string | null): Promise<Json> {
    return this.call("desktop_game_updates", {
      game,
      cursor: cursor ?? null,
      playerId: signedInMatch(this.session.snapshot, player),
    });
  }
  remix(player: string, gameId: string) {
    return this.forPlayer("desktop_remix", GUARDS.remix, { playerId: player, gameId }, []);
  }
  gamePage(player: string, gameId: string, action: Json) {
    return this.forPlayer("desktop_game_page", GUARDS.account, { playerId: player, gameId, action }, ["playerId", "gameId"]);
  }
  savedGames(player: string) {
    return this.forPlayer("desktop_saved_games", GUARDS.account, { playerId: player });
  }
  discovery(player: string, action: Json) {
    return this.forPlayer("desktop_discovery", GUARDS.discovery, { playerId: player, action });
  }
  frontPage(player: string | null): Promise<Json> {
    const rule = player === null ? GUARDS.frontPageSignedOut : GUARDS.frontPageSignedIn;
    return guarded(this.session, rule, player, () => this.call("desktop_front_page", { playerId: player }));
  }
  storeEvents(player: string | null, events: Json[]): Promise<null> {
    return this.call("desktop_store_events", { playerId: player, events });
  }

  // Ideas and assistant ----------------------------------------------------------------------------

  ideas(query: Json): Promise<Json> {
    return this.call("desktop_ideas", { query });
  }
  idea(player: string, ideaId: string, action: Json) {
    return this.forPlayer("desktop_idea", GUARDS.account, { playerId: player, ideaId, action }, ["playerId", "ideaId"]);
  }
  ideaBoard(player: string, action: Json) {
    return this.forPlayer("desktop_idea_board", GUARDS.account, { playerId: player, action });
  }
  assistant(player: string, action: Json) {
    return this.forPlayer("desktop_assistant", GUARDS.account, { playerId: player, action });
  }
  assistantTurn(player: string, turn: Json, onEvent: (event: Json) => void): Promise<null> {
    return guarded(this.session, GUARDS.full, player, (guard) => {
      const channel = this.bridge.channel<Json>((event) => {
        if (guard.holds()) onEvent(event);
      });
      return this.call("desktop_assistant_turn", { playerId: player, turn, onEvent: channel });
    });
  }
  stopAssistant(key: string): Promise<null> {
    return this.call("desktop_assistant_stop", { key });
  }

  // Social -----------------------------------------------------------------------------------------

  social(player: string, action: Json) {
    return this.forPlayer("desktop_social", GUARDS.social, { playerId: player, action }, []);
  }

  // Commerce ---------------------------------------------------------------------------------------

  sparks(player: string, action: Json) {
    return this.forPlayer("desktop_sparks", GUARDS.account, { playerId: player, action });
  }
  itemPurchase(player: string, action: Json) {
    return this.forPlayer("desktop_item_purchase", GUARDS.full, { playerId: player, action });
  }
  bundlePrice(player: string, gameId: string, key: string) {
    return this.forPlayer("desktop_bundle_price", GUARDS.full, { playerId: player, gameId, key }, ["playerId", "key"]);
  }
  ownedItems(player: string, gameId: string) {
    return this.forPlayer("desktop_owned_items", GUARDS.full, { playerId: player, gameId }, ["playerId", "gameId"]);
  }
  gamePurchase(player: string, gameId: string, action: Json) {
    return this.forPlayer("desktop_game_purchase", GUARDS.account, { playerId: player, gameId, action }, [
      "playerId",
      "gameId",
    ]);
  }
  async gameCheckout(player: string, action: Json): Promise<GameCheckoutSnapshot> {
    const reply = (await this.forPlayer("desktop_game_checkout", GUARDS.full, { playerId: player, action }, [])) as
      | GameCheckoutSnapshot;
    this.session.offerCheckout(reply);
    return reply;
  }
  async purchases(player: string, cursor: string | null) {
    const action = { kind: "page", cursor: cursor ?? null };
    const reply = (await this.forPlayer("desktop_purchases", GUARDS.full, { playerId: player, action })) as Record<
      string,
      Json
    >;
    if (reply?.kind !== "page") this.protocolFault("desktop_purchases");
    return { playerId: reply.playerId, receipts: reply.receipts, nextCursor: reply.nextCursor ?? null };
  }
  async purchaseRefunds(player: string, commandId: string) {
    const action = { kind: "refund", commandId };
    const reply = (await this.forPlayer("desktop_purchases", GUARDS.full, { playerId: player, action })) as Record<
      string,
      Json
    >;
    if (reply?.kind !== "refund" || reply.commandId !== commandId) this.protocolFault("desktop_purchases");
    return { playerId: reply.playerId, commandId: reply.commandId, refunds: reply.refunds };
  }
  async onCheckoutChanged(callback: (view: CheckoutView | null) => void): Promise<Unlisten> {
    let events = 0;
    const unlisten = await listen(this.bridge, "desktop-checkout", (view) => {
      events += 1;
      callback(view);
    });
    try {
      const before = events;
      const current = await this.call("desktop_checkout_state", {});
      if (events === before) callback(current);
    } catch (error) {
      unlisten();
      throw error;
    }
    return unlisten;
  }
  mountCheckout(id: number): Promise<null> {
    return this.call("desktop_checkout_mount", { id });
  }
  closeCheckout(id: number): Promise<null> {
    return this.call("desktop_checkout_close", { id });
  }
  openCheckoutInBrowser(id: number): Promise<null> {
    return this.call("desktop_checkout_browser", { id });
  }

  // Library ----------------------------------------------------------------------------------------

  async gameAction(gameId: string, action: GameAction, details: GameActionDetails = {}): Promise<null> {
    if (action === "install") {
      const known = this.session.snapshot.games.find((game) => game.id === gameId);
      const title = details.title || known?.title || gameId;
      return this.call("desktop_install", { gameId, title, artwork: details.artwork ?? null }).catch(
        acquisitionFailure("desktop_install"),
      );
    }
    if ((action === "play" || action === "stop") && !this.capabilities.play) {
      throw new NativeError({
        command: "desktop_download",
        code: null,
        message: TEXTS.noLaunching,
        reason: "no play capability",
        unexpected: false,
      });
    }
    return this.call("desktop_download", { gameId, action }).catch(acquisitionFailure("desktop_download"));
  }
  downloadAction(gameId: string, action: string): Promise<null> {
    return this.call("desktop_download", { gameId, action }).catch(acquisitionFailure("desktop_download"));
  }
  manageLibrary(action: Json): Promise<null> {
    return this.call("desktop_manage_library", { action }).catch(acquisitionFailure("desktop_manage_library"));
  }
  moveLibrary(): Promise<null> {
    return this.call("desktop_move_library", {});
  }
  desktopPreferences(changes: Json | null) {
    return this.call("desktop_preferences", { changes });
  }
  modAction(action: Json): Promise<Json> {
    return this.call("desktop_mod", { action });
  }
  playWebGame(player: string, gameId: string): Promise<null> {
    return this.call("desktop_play_web_game", { playerId: player, gameId }).catch(
      withText("desktop_play_web_game", (form) => WEB_GAME_TEXTS[form] ?? TEXTS.webGameFallback),
    );
  }
  stopWebGame(player: string, gameId: string, windowId: string): Promise<null> {
    return this.call("desktop_stop_web_game", { playerId: player, gameId, windowId });
  }
  privateJoin(requestId: number, player: string) {
    return this.forPlayer("desktop_private_join", GUARDS.full, { requestId, playerId: player });
  }
  privateClose(requestId: number): Promise<null> {
    return this.call("desktop_private_close", { requestId });
  }
  privateInstall(requestId: number, player: string): Promise<unknown> {
    return this.forPlayer("desktop_private_install", GUARDS.full, { requestId, playerId: player }, []).catch(
      acquisitionFailure("desktop_private_install"),
    );
  }
  privateAction(player: string, gameId: string, releaseId: string, action: string): Promise<unknown> {
    return this.forPlayer(
      "desktop_private_download",
      GUARDS.full,
      { playerId: player, gameId, releaseId, action },
      [],
    ).catch(acquisitionFailure("desktop_private_download"));
  }

  /** A command for one player under `rule`; the reply must echo the members named in `echo`. */
  private forPlayer<K extends CommandName>(
    name: K,
    rule: GuardRule,
    args: ArgsOf<K> & { playerId: string },
    echo: readonly string[] = ["playerId"],
  ): Promise<ReplyOf<K>> {
    const echoes = Object.fromEntries(echo.map((key) => [key, (args as Record<string, unknown>)[key]]));
    return this.player(rule, args.playerId, () => this.call(name, args), echoes) as Promise<ReplyOf<K>>;
  }
}
