// One row of the palette: a game with its artwork and highlighted title, a category, a page, an
// action, a recent search, the ask row or the search row.

import type { ComponentChildren } from "preact";
import { useShell } from "../../shell/services";
import { useArtwork } from "../../kit/use-artwork";
import type { PaletteIcon } from "./palette-entries";
import { PaletteGlyph } from "./PaletteIcon";
import type { PaletteItem } from "./palette-results";

/** The title with the matched characters marked. */
function Highlighted({ text, positions }: { text: string; positions: readonly number[] }) {
  if (positions.length === 0) return <>{text}</>;
  const marked = new Set(positions);
  const runs: { text: string; marked: boolean }[] = [];
  Array.from(text).forEach((char, index) => {
    const last = runs[runs.length - 1];
    if (last && last.marked === marked.has(index)) last.text += char;
    else runs.push({ text: char, marked: marked.has(index) });
  });
  return <>{runs.map((run, index) => (run.marked ? <mark key={index}>{run.text}</mark> : run.text))}</>;
}

/** An image by path through the page's artwork cache; an empty frame until (or unless) it loads. */
function Art({ path, fallback }: { path: string | null; fallback?: "library" }) {
  const { artwork } = useShell();
  const { source } = useArtwork(artwork, path);
  return (
    <span class="palette-art" aria-hidden="true">
      {source ? (
        <img src={source} alt="" draggable={false} />
      ) : path === null && fallback ? (
        <PaletteGlyph name={fallback} />
      ) : null}
    </span>
  );
}

const quoted = (text: string) => `“${text}”`;

function RowContent({ item }: { item: PaletteItem }) {
  switch (item.kind) {
    case "game":
      return (
        <>
          <Art path={item.game.artwork ?? null} />
          <span class="palette-label">
            <Highlighted text={item.game.title} positions={item.positions} />
          </span>
        </>
      );
    case "category": {
      const { category } = item;
      return (
        <>
          <Art path={category.art} fallback="library" />
          <span class="palette-label">{category.label}</span>
          <span class="palette-detail">{category.count === 1 ? "1 game" : `${category.count} games`}</span>
          <span class="palette-kind">Category</span>
        </>
      );
    }
    case "page":
    case "action":
      return (
        <IconLine icon={item.entry.icon} label={item.entry.label} kind={item.kind === "page" ? "Page" : "Action"} />
      );
    case "recent":
      return <IconLine icon="clock" label={item.query} />;
    case "ask":
      return <IconLine icon="ask" label={`Ask Orlume: ${quoted(item.query)}`} kind="AI" />;
    case "search":
      return (
        <IconLine
          icon="search"
          label={
            <>
              Search all games for <strong>{quoted(item.query)}</strong>
            </>
          }
        />
      );
  }
}

/** A row drawn as a glyph, a label and, for some, the kind of row. */
function IconLine({ icon, label, kind }: { icon: PaletteIcon; label: ComponentChildren; kind?: string }) {
  return (
    <>
      <span class="palette-icon">
        <PaletteGlyph name={icon} />
      </span>
      <span class="palette-label">{label}</span>
      {kind ? <span class="palette-kind">{kind}</span> : null}
    </>
  );
}

interface RowProps {
  item: PaletteItem;
  id: string;
  selected: boolean;
  select(): void;
  activate(): void;
}

export function PaletteRow({ item, id, selected, select, activate }: RowProps) {
  return (
    <div
      id={id}
      class={`palette-row palette-row-${item.kind}`}
      role="option"
      aria-selected={selected}
      data-kind={item.kind}
      onMouseMove={() => !selected && select()}
      onClick={activate}
    >
      <RowContent item={item} />
    </div>
  );
}
