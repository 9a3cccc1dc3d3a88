// The mods page: the list of fan-made mods, or one mod's page when the route names its slug. Play
// opens the installer dialog for QuillMere and the prompt dialog for every other mod.

import "./mods.css";
import { useEffect } from "preact/hooks";
import { useShell } from "../../shell/services";
import { useMenu } from "../../shell/use-menu";
import type { ViewProps } from "../../kit/view-types";
import { CopyButton } from "../../kit/CopyButton";
import { fanProjectNote, modBySlug, modCard, relatedMods, requiresText } from "./mod-rules";
import { MOD_DETAILS, MODDABLE_GAME, MODS, type Mod } from "./mods-table";
import { AGENT_NAMES } from "../../kit/coding-agents";
import { OWN_MOD_PROMPT } from "./prompts";
import { useModPlay } from "./use-mod-play";

const TRUST_POINTS: readonly [string, string][] = [
  [
    "Creator sources included.",
    "Every listing links to its source. Orlume offers a curated QuillMere package with source and notices; other downloads come from their creators. No game files are included.",
  ],
  [
    "A real release you can see.",
    "Each mod has a published download, public code or release notes, and screenshots or video from its creator.",
  ],
  [
    "Nothing hidden.",
    "We read each release before listing it. Its page tells you up front if it replaces game files or includes other projects, and we list nothing with an unresolved antivirus report.",
  ],
  [
    "Clear about what it needs.",
    "The card lists the games you must own, and whether the mod has to run offline or with anti-cheat off.",
  ],
];

function useModServices() {
  const shell = useShell();
  const { client } = shell;
  const play = useModPlay();
  const copy = (text: string) => client.bridge.host.writeClipboard(text);
  const openSite = (destination: unknown) => void client.openWebsite(destination as never).catch(() => undefined);
  return { shell, client, copy, openSite, open: play.open, dialogView: play.dialogView };
}

type ModServices = ReturnType<typeof useModServices>;

function ModCardButton({ mod, onOpen }: { mod: Mod; onOpen(): void }) {
  const card = modCard(mod);
  return (
    <button type="button" class="plain-button mod-card" aria-label={`View ${card.title}`} onClick={onOpen}>
      <img class="mod-card-art" src={card.artwork} alt="" />
      <span class="mod-card-title">{card.title}</span>
      <span class="mod-card-subtitle">{card.subtitle}</span>
      <span class="mod-card-tags">{card.tags.join(" · ")}</span>
    </button>
  );
}

function ModsList({ services }: { services: ModServices }) {
  const { shell, open, copy, openSite } = services;
  const featured = MODS[0];
  if (!featured) {
    return (
      <div class="mods-page">
        <h1 class="page-title">No mods yet.</h1>
        <p class="lead">Fan-made mods show here when they are listed.</p>
      </div>
    );
  }
  const show = (mod: Mod) => shell.navigate("mods", { game: mod.slug });
  const steps = [
    "Pick a mod",
    "Press Play and copy the prompt",
    `Paste it into ${AGENT_NAMES.join(" or ")}`,
    "Your agent sets it up. Play.",
  ];
  return (
    <div class="mods-page">
      <section class="mod-hero" aria-label="Featured mod">
        <img class="mod-hero-art" src={featured.image} alt="" />
        <p class="mod-games">{featured.games.join(" × ")}</p>
        <h1 class="page-title">{featured.title}</h1>
        <p class="lead">{featured.tagline}</p>
        <div class="mod-hero-actions">
          <button type="button" class="button button-primary" onClick={() => open(featured, "play")}>
            Play
          </button>
          <button type="button" class="button" onClick={() => show(featured)}>
            See the mod
          </button>
        </div>
      </section>
      <section aria-label="All mods">
        <h2 class="section-title">All mods</h2>
        <p class="mods-section-note">Free to play on games you own</p>
        <div class="mod-grid">
          {MODS.map((mod) => (
            <ModCardButton key={mod.slug} mod={mod} onOpen={() => show(mod)} />
          ))}
        </div>
      </section>
      <section aria-label="How it works">
        <h2 class="section-title">How it works</h2>
        <ol class="mod-steps">
          {steps.map((step) => (
            <li key={step}>{step}</li>
          ))}
        </ol>
        <ul class="mod-trust">
          {TRUST_POINTS.map(([title, body]) => (
            <li key={title} title={body}>
              {title.replace(/\.$/, "")}
            </li>
          ))}
        </ul>
      </section>
      <section aria-label="Make your own mod">
        <h2 class="section-title">Make your own mod</h2>
        <p>Pick two games you own. Your agent builds it.</p>
        <div class="mod-hero-actions">
          <CopyButton text={OWN_MOD_PROMPT} copy={copy} />
          <button type="button" class="text-link" onClick={() => openSite({ mod: { slug: null } })}>
            Send us yours
          </button>
        </div>
      </section>
      <p class="mod-note">
        Fan projects with creator sources and notices. Not affiliated with the games’ publishers. You need your own copy
        of every game.{" "}
        <button type="button" class="text-link" onClick={() => openSite("mods_notice")}>
          Mods notice
        </button>
        {" · "}
        <button type="button" class="text-link" onClick={() => openSite({ mod: { slug: null } })}>
          Report a mod
        </button>
      </p>
    </div>
  );
}

/** "Manage QuillMere": a menu that closes on a choice, on Escape and on a press outside it. */
function ManageMenu({ onUninstall }: { onUninstall(): void }) {
  const menu = useMenu();
  return (
    <div class="mod-manage menu-anchor" ref={menu.anchor}>
      <button
        type="button"
        class="button"
        ref={menu.button}
        onKeyDown={menu.onButtonKey}
        aria-haspopup="menu"
        aria-expanded={menu.open}
        onClick={menu.toggle}
      >
        Manage QuillMere
      </button>
      {menu.open ? (
        <div class="menu menu-start" role="menu" ref={menu.list} onKeyDown={menu.onMenuKey}>
          <button type="button" role="menuitem" class="menu-item" onClick={() => menu.choose(onUninstall)}>
            Uninstall QuillMere
          </button>
        </div>
      ) : null}
    </div>
  );
}

function ModView({ services, slug }: { services: ModServices; slug: string }) {
  const { shell, client, open, openSite } = services;
  useEffect(() => window.scrollTo?.(0, 0), [slug]);
  const mod = modBySlug(slug);
  const details = mod ? MOD_DETAILS[mod.slug] : undefined;
  const all = () => shell.navigate("mods");
  if (!mod || !details) {
    return (
      <div class="mods-page">
        <h1 class="page-title">This mod isn’t listed.</h1>
        <p class="lead">It may have been removed. Other mods are still here.</p>
        <button type="button" class="button" onClick={all}>
          All mods
        </button>
      </div>
    );
  }
  const manageable = mod.slug === MODDABLE_GAME && client.capabilities.platform === "windows";
  return (
    <div class="mods-page mod-page">
      <nav aria-label="Breadcrumb">
        <button type="button" class="text-link" onClick={all}>
          Mods
        </button>
      </nav>
      <header class="mod-header">
        <img class="mod-hero-art" src={mod.image} alt={`${mod.title}: ${mod.games.join(" and ")} together`} />
        <p class="mod-games">{mod.games.join(" × ")}</p>
        <h1 class="page-title">{mod.title}</h1>
        {manageable ? <ManageMenu onUninstall={() => open(mod, "uninstall")} /> : null}
        <p class="lead">{mod.tagline}</p>
        <button type="button" class="button button-primary" onClick={() => open(mod, "play")}>
          Play
        </button>
        <dl class="mod-facts">
          <dt>Requires</dt>
          <dd>{requiresText(mod.games)}</dd>
          <dt>Price</dt>
          <dd>Free to play</dd>
          <dt>Platform</dt>
          <dd>Windows PC</dd>
          <dt>Made by</dt>
          <dd>{mod.creator.handle}</dd>
          <dt>Players</dt>
          <dd>{mod.multiplayer !== undefined ? "Multiplayer" : "Single player"}</dd>
        </dl>
      </header>
      <div class="mod-body">
        <section aria-label="About">
          <h2 class="section-title">About</h2>
          <p>{details.overview}</p>
          <ul>
            {details.features.map((feature) => (
              <li key={feature}>{feature}</li>
            ))}
          </ul>
        </section>
        <aside>
          <h2 class="section-title">You need</h2>
          <ul>
            {mod.needs.map((need) => (
              <li key={need}>{need}</li>
            ))}
          </ul>
          {details.headsUp.length > 0 ? (
            <>
              <h2 class="section-title">Heads-up</h2>
              <ul>
                {details.headsUp.map((item) => (
                  <li key={item}>{item}</li>
                ))}
              </ul>
            </>
          ) : null}
          <p class="mod-note">
            {fanProjectNote(mod)}{" "}
            <button type="button" class="text-link" onClick={() => openSite({ mod: { slug: mod.slug } })}>
              Creator links on orlume.games
            </button>
            {" · "}
            <button type="button" class="text-link" onClick={() => openSite("mods_notice")}>
              Mods notice
            </button>
          </p>
        </aside>
      </div>
      <section aria-label="More mods">
        <h2 class="section-title">More mods</h2>
        <button type="button" class="text-link" onClick={all}>
          See all
        </button>
        <div class="mod-grid">
          {relatedMods(mod).map((other) => (
            <ModCardButton key={other.slug} mod={other} onOpen={() => shell.navigate("mods", { game: other.slug })} />
          ))}
        </div>
      </section>
    </div>
  );
}

export function ModsPage({ route }: ViewProps) {
  const services = useModServices();
  return (
    <>
      {route.game !== null ? <ModView services={services} slug={route.game} /> : <ModsList services={services} />}
      {services.dialogView}
    </>
  );
}
