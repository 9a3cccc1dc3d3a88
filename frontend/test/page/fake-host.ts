// Runs in the browser before the page: the fake native side behind the message handler the GTK
// backend registers, speaking the backend's wire format, so the page runs its real adapter over the
// backend's real bridge script. Tests drive it through `window.__fake`.

import { FakeNative } from "../fakes/fake-native";
import { installAccountWorld, type AccountWorld } from "../fakes/fake-account";
import { installLibraryWorld, type LibraryWorld } from "../fakes/fake-library";
import { installSocialWorld, socialState, type SocialWorld } from "../fakes/fake-social";
import { installGameWorld, type GameWorld } from "../fakes/fake-game";
import { installIdeasWorld, type IdeasWorld } from "../fakes/fake-ideas";
import { installShopWorld, type ShopWorld, type ShopWorldView } from "../fakes/fake-shop";
import { installStoreWorld, type StoreWorld } from "../fakes/fake-store";
import type { ChannelMessages, SocialSnapshot } from "../../src/native/generated-records";

interface Scenario {
  token: string;
  /** Messages pushed on the status channel of the first desktop_connect, before it answers. */
  connect: ChannelMessages["desktop_connect"]["onStatus"][];
  /** When set, desktop_connect fails with this error value instead. */
  connectRejection?: unknown;
  /** Also holds the commands granted but not built yet (pages written ahead of their native side). */
  withCommandsNotYetBuilt?: boolean;
  /** The store's commands answered over the fixture catalogue; needs the commands not built yet. */
  store?: StoreWorld;
  /** The social world's first state (test/fakes/fake-social.ts), pushed after the connected statuses. */
  social?: Partial<SocialSnapshot>;
  /** The game page's commands over the same catalogue; needs the commands not built yet. */
  game?: GameWorld;
  /** The library's commands: saved games, desktop and analytics preferences, install-family answers. */
  library?: LibraryWorld;
  /** The account area's commands: onboarding, settings, referrals and the passport. */
  account?: AccountWorld;
  /** The ideas board's commands over a small board (test/fakes/fake-ideas.ts). */
  ideas?: IdeasWorld;
  /** The item shop's and purchase history's world (test/fakes/fake-shop.ts); an empty shop without it. */
  shop?: ShopWorld;
}

interface Installed {
  receive(kind: "c" | "e", key: number | string, payload: string): void;
}

const scope = window as unknown as {
  __fakeScenario: Scenario;
  __fake: FakeNative;
  __social?: SocialWorld;
  __library?: LibraryWorld;
  __account?: AccountWorld;
  __shop: ShopWorldView;
  __ORLUME__?: Installed;
  webkit: unknown;
};
const scenario = scope.__fakeScenario;

const native = new FakeNative(
  {
    channel: (id, message) => scope.__ORLUME__?.receive("c", id, JSON.stringify(message)),
    event: (name, payload) => scope.__ORLUME__?.receive("e", name, JSON.stringify(payload)),
  },
  { withCommandsNotYetBuilt: scenario.withCommandsNotYetBuilt === true },
);
// The store's commands answer over the fixture catalogue unless a test scripts them otherwise, as the
// program answers them from the daemon.
installStoreWorld(native, scenario.store ?? {});
// The program always answers the shop's commands with records; pages not about the shop see it empty.
const shop = installShopWorld(native, scenario.shop ?? { listed: false });
// The program always answers the desktop preferences with a record; worlds below may script them.
native.reply("desktop_preferences", { openAtLogin: false, notifications: false });
const social = scenario.social ? installSocialWorld(native, socialState(scenario.social)) : null;
if (scenario.game) installGameWorld(native, scenario.game);
// Tests change the library world in the page as `window.__library`: its refusals are read at each call.
if (scenario.library) installLibraryWorld(native, scenario.library);
if (scenario.account) installAccountWorld(native, scenario.account);
if (scenario.ideas) installIdeasWorld(native, scenario.ideas);
if (scenario.connectRejection !== undefined) native.reject("desktop_connect", scenario.connectRejection);
else
  native.scriptOnce("desktop_connect", (_args, fake) => {
    for (const message of scenario.connect) fake.status(message);
    if (social) fake.status({ state: "social", social: social.state });
    return null;
  });

async function answer(text: string): Promise<string> {
  const [token, command = "", ...rest] = text.split("\n");
  if (token !== scenario.token) return `0${JSON.stringify(`Command ${command} not allowed by ACL`)}`;
  try {
    return `1${JSON.stringify(await native.handle(command, JSON.parse(rest.join("\n"))))}`;
  } catch (error) {
    return `0${JSON.stringify(error)}`;
  }
}

scope.webkit = { messageHandlers: { orlume: { postMessage: answer } } };

// Host switches: the page reads focus, network and clipboard through the document as usual.
document.hasFocus = () => native.focused;
Object.defineProperty(Navigator.prototype, "onLine", { get: () => native.online, configurable: true });
Object.defineProperty(Document.prototype, "visibilityState", {
  get: () => (native.visible ? "visible" : "hidden"),
  configurable: true,
});
Object.defineProperty(Navigator.prototype, "clipboard", {
  get: () => ({ writeText: async (text: string) => void native.clipboard.push(text) }),
  configurable: true,
});
let last = { focused: native.focused, online: native.online, visible: native.visible };
native.watchHost(() => {
  if (native.focused !== last.focused) window.dispatchEvent(new Event(native.focused ? "focus" : "blur"));
  if (native.online !== last.online) window.dispatchEvent(new Event(native.online ? "online" : "offline"));
  if (native.visible !== last.visible) document.dispatchEvent(new Event("visibilitychange"));
  last = { focused: native.focused, online: native.online, visible: native.visible };
});

scope.__fake = native;
scope.__shop = shop;
if (social) scope.__social = social;
if (scenario.library) scope.__library = scenario.library;
if (scenario.account) scope.__account = scenario.account;
