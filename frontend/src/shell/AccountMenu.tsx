// The signed-in player's menu: name and handle, the account's pages, and "Sign out".

import type { Player } from "../native/records";
import { accountInitial, accountMenuLabel, badgeText, handleText } from "./header-model";
import type { PageName } from "./route";
import { useMenu } from "./use-menu";

interface Props {
  player: Player;
  /** The social counts' invites and whether social counts exist at all (null: none). */
  invites: number | null;
  available: (page: PageName) => boolean;
  /** Whether the assistant may be opened from here ("Ask Orlume"). */
  assistant: (() => void) | null;
  busy: boolean;
  navigate: (page: PageName) => void;
  signOut: () => void;
}

interface Item {
  label: string;
  page: PageName;
  count?: number;
}

export function AccountMenu({ player, invites, available, assistant, busy, navigate, signOut }: Props) {
  const menu = useMenu();
  const social = invites !== null;
  const pages = (items: Item[]) => items.filter((item) => available(item.page));
  const account = pages([{ label: "Account", page: "account" }]);
  const socialItems = social
    ? pages([
        { label: "Friends", page: "friends" },
        { label: "Party", page: "party", count: invites },
        { label: "Messages", page: "messages" },
        { label: "Inbox", page: "inbox" },
      ])
    : [];
  const library = pages([
    { label: "Library", page: "library" },
    { label: "Purchases", page: "purchases" },
    { label: "Settings", page: "settings" },
  ]);
  const groups = [[...account, ...socialItems], library].filter((group) => group.length > 0);
  const item = (entry: Item) => (
    <button
      type="button"
      role="menuitem"
      class="menu-item"
      key={entry.page}
      onClick={() => menu.choose(() => navigate(entry.page))}
    >
      {entry.label}
      {entry.count ? <span class="count-badge">{badgeText(entry.count)}</span> : null}
    </button>
  );
  const handle = handleText(player.handle);

  return (
    <div class="menu-anchor" ref={menu.anchor}>
      <button
        type="button"
        ref={menu.button}
        onKeyDown={menu.onButtonKey}
        class="icon-button account-button"
        aria-label={accountMenuLabel(player.name, invites)}
        aria-haspopup="menu"
        aria-expanded={menu.open}
        onClick={menu.toggle}
      >
        <span class="account-initial" aria-hidden="true">
          {accountInitial(player.name)}
        </span>
        {invites ? <span class="count-badge">{badgeText(invites)}</span> : null}
      </button>
      {menu.open ? (
        <div class="menu" role="menu" ref={menu.list} onKeyDown={menu.onMenuKey} aria-label="Account">
          <div class="menu-heading">
            <strong>{player.name}</strong>
            {handle ? <span>{handle}</span> : null}
          </div>
          {groups.map((group, index) => (
            <div class="menu-group" key={index}>
              <div class="menu-separator" role="separator" />
              {group.map(item)}
            </div>
          ))}
          {assistant ? (
            <button type="button" role="menuitem" class="menu-item" onClick={() => menu.choose(assistant)}>
              Ask Orlume
            </button>
          ) : null}
          <div class="menu-separator" role="separator" />
          <button type="button" role="menuitem" class="menu-item" disabled={busy} onClick={() => menu.choose(signOut)}>
            Sign out
          </button>
        </div>
      ) : null}
    </div>
  );
}
