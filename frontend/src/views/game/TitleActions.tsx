// The title actions: Save and Like on the player's marks, Share with the game's website link, and
// More options with "Report game".

import { Bookmark, BookmarkCheck, Heart, MoreHorizontal, Share2 } from "lucide-preact";
import { useEffect, useState } from "preact/hooks";
import { useLatestRead } from "../../state/action-runner";
import type { Game } from "../../native/store-records";
import { useMenu } from "../../shell/use-menu";
import type { StoreServices } from "../../kit/store-services";
import { compactCount, groupedCount } from "./text-rules";
import type { GameMarksState } from "./use-game-marks";

const SHARE_FEEDBACK_MS = 2000;

interface Props {
  game: Game;
  services: StoreServices;
  marks: GameMarksState;
  publicLikes: number | null;
  onReport(): void;
}

export function likeLabel(liked: boolean, title: string, likes: number | null): string {
  const count = likes === null ? "" : `, ${groupedCount(likes)} ${likes === 1 ? "like" : "likes"}`;
  return `${liked ? "Liked" : "Like"} ${title}${count}`;
}

export function TitleActions({ game, services, marks, publicLikes, onReport }: Props) {
  const signedIn = services.player !== null;
  const saved = marks.marks?.saved === true;
  const liked = marks.marks?.liked === true;
  const likes = marks.marks?.likes ?? publicLikes;
  return (
    <div class="game-title-actions">
      <div class="game-title-action-row">
        <button
          type="button"
          class="button"
          aria-pressed={signedIn ? saved : undefined}
          disabled={marks.busy}
          onClick={() => marks.press("save")}
        >
          {saved ? <BookmarkCheck size={16} aria-hidden="true" /> : <Bookmark size={16} aria-hidden="true" />}
          {saved ? "Saved to Library" : "Save"}
        </button>
        <button
          type="button"
          class="button"
          aria-label={likeLabel(liked, game.title, likes)}
          aria-pressed={signedIn ? liked : undefined}
          disabled={marks.busy}
          onClick={() => marks.press("like")}
        >
          <Heart size={16} aria-hidden="true" fill={liked ? "currentColor" : "none"} />
          {liked ? "Liked" : "Like"}
          {likes !== null && likes > 0 ? <span class="game-like-count">{compactCount(likes)}</span> : null}
        </button>
        <ShareButton game={game} services={services} />
        <MoreOptions onReport={onReport} />
      </div>
      {marks.note?.place === "title" ? (
        <p class="game-mark-note" role="status">
          {marks.note.text}
        </p>
      ) : null}
    </div>
  );
}

function ShareButton({ game, services }: { game: Game; services: StoreServices }) {
  const { client } = services;
  const [link, setLink] = useState<string | null>(null);
  const [feedback, setFeedback] = useState<string | null>(null);
  const reference = game.slug || game.id;
  useLatestRead(
    () => {
      setLink(null);
      return client.gameLink(reference);
    },
    { answer: setLink },
    [client, reference],
  );
  useEffect(() => {
    if (feedback === null) return;
    const timer = setTimeout(() => setFeedback(null), SHARE_FEEDBACK_MS);
    return () => clearTimeout(timer);
  }, [feedback]);
  if (link === null) return null;

  async function share(url: string): Promise<void> {
    const sheet = typeof navigator.share === "function" ? navigator.share.bind(navigator) : null;
    if (sheet) {
      try {
        await sheet({ title: game.title, url });
        return;
      } catch (error) {
        if (error instanceof DOMException && error.name === "AbortError") return;
      }
    }
    client.bridge.host.writeClipboard(url).then(
      () => setFeedback("Link copied"),
      () => setFeedback("Couldn’t copy link"),
    );
  }

  return (
    <button type="button" class="button" onClick={() => void share(link)}>
      <Share2 size={16} aria-hidden="true" />
      {feedback ?? "Share"}
    </button>
  );
}

function MoreOptions({ onReport }: { onReport(): void }) {
  const menu = useMenu();
  return (
    <div class="game-more-options" ref={menu.anchor}>
      <button
        type="button"
        class="button icon-button"
        aria-label="More options"
        aria-haspopup="menu"
        aria-expanded={menu.open}
        ref={menu.button}
        onKeyDown={menu.onButtonKey}
        onClick={menu.toggle}
      >
        <MoreHorizontal size={16} aria-hidden="true" />
      </button>
      {menu.open ? (
        <div class="menu" role="menu" ref={menu.list} onKeyDown={menu.onMenuKey}>
          <button type="button" role="menuitem" class="menu-item" onClick={() => menu.choose(onReport)}>
            Report game
          </button>
        </div>
      ) : null}
    </div>
  );
}
