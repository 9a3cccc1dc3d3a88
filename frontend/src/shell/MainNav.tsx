// The main navigation: entries whose pages have views, with the "More" menu taking the entries that the
// header's width pushes out (container queries decide which are out).

import { ChevronDown } from "lucide-preact";
import { MAIN_NAVIGATION, type NavEntry } from "./header-model";
import type { PageName, Route } from "./route";
import { useMenu } from "./use-menu";

interface Props {
  route: Route;
  available: (page: PageName) => boolean;
  navigate: (page: PageName) => void;
}

const overflowClass = (entry: NavEntry) => (entry.overflow === "none" ? "" : `nav-${entry.overflow}`);

export function MainNav({ route, available, navigate }: Props) {
  const menu = useMenu();
  const entries = MAIN_NAVIGATION.filter((entry) => available(entry.page));
  const overflow = entries.filter((entry) => entry.overflow !== "none");
  if (entries.length === 0) return null;
  const current = (entry: NavEntry) => entry.page === route.page;
  const moreCurrent = overflow.some(current);

  return (
    <nav class="main-nav" aria-label="Main navigation">
      {entries.map((entry) => (
        <button
          type="button"
          key={entry.page}
          class={`nav-link ${overflowClass(entry)}`}
          aria-current={current(entry) ? "page" : undefined}
          onClick={() => navigate(entry.page)}
        >
          {entry.label}
        </button>
      ))}
      {overflow.length > 0 ? (
        <div class="menu-anchor" ref={menu.anchor}>
          <button
            type="button"
            ref={menu.button}
            onKeyDown={menu.onButtonKey}
            class="nav-link nav-more"
            data-has-wide={overflow.some((entry) => entry.overflow === "wide")}
            data-has-narrow={overflow.some((entry) => entry.overflow === "narrow")}
            data-current={moreCurrent}
            aria-haspopup="menu"
            aria-expanded={menu.open}
            onClick={menu.toggle}
          >
            More <ChevronDown size={14} aria-hidden="true" />
          </button>
          {menu.open ? (
            <div class="menu menu-start" role="menu" ref={menu.list} onKeyDown={menu.onMenuKey} aria-label="More">
              {overflow.map((entry) => (
                <button
                  type="button"
                  role="menuitem"
                  key={entry.page}
                  class={`menu-item nav-overflow ${overflowClass(entry)}`}
                  aria-current={current(entry) ? "page" : undefined}
                  onClick={() => menu.choose(() => navigate(entry.page))}
                >
                  {entry.label}
                </button>
              ))}
            </div>
          ) : null}
        </div>
      ) : null}
    </nav>
  );
}
