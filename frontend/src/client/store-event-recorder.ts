// The store-event recorder: one per page. It checks each engagement event against the event rules,
// drops repeats, and sends the queue in batches of at most 50 per player, at most a second after the
// first queued event. It remembers how the player reached each game (its arrival context) so that the
// game's later view, play, download, install and save events say where they came from.

import type { FrontPage, StoreEvent, StoreEventAction, StoreSurface } from "../native/store-records";

export const BATCH_LIMIT = 50;
export const FLUSH_AFTER_MS = 1_000;

const LIST_NAME = /^[A-Za-z0-9][A-Za-z0-9:._-]{0,127}$/;
const ID_TEXT = /^[\x21-\x7e]{1,128}$/;
const CONTINUE_ROW = "continue_playing";

export const isIdText = (value: string): boolean => ID_TEXT.test(value);
export const isEventGameId = (id: string): boolean => isIdText(id) && !id.startsWith("mod:");
export const isPosition = (value: number | null | undefined): value is number =>
  typeof value === "number" && Number.isInteger(value) && value >= 0 && value <= 999;

/** Where an event happened: the surface, and the list and position in it when they are valid. */
export interface StoreContext {
  readonly surface: StoreSurface;
  readonly servedId?: string;
  readonly row?: string;
  readonly list?: string;
  readonly position?: number;
}

export function storeContext(surface: StoreSurface, list?: string | null, position?: number | null): StoreContext {
  return {
    surface,
    ...(list != null && LIST_NAME.test(list) ? { list } : {}),
    ...(isPosition(position) ? { position } : {}),
  };
}

/** The event with its members in the written order, the ones not set left out. */
export function storeEvent(action: StoreEventAction, gameId: string, context: StoreContext): StoreEvent {
  const event: StoreEvent = { action, gameId, surface: context.surface };
  if (context.servedId !== undefined) event.servedId = context.servedId;
  if (context.row !== undefined) event.row = context.row;
  if (context.list !== undefined) event.list = context.list;
  if (context.position !== undefined) event.position = context.position;
  return event;
}

/** Whether the event may be sent at all. */
export function passesEventRules(event: StoreEvent): boolean {
  if (!isEventGameId(event.gameId)) return false;
  if (event.position !== undefined && !isPosition(event.position)) return false;
  const frontPage = event.servedId !== undefined || event.row !== undefined;
  if (frontPage) {
    if (event.surface !== "front_page") return false;
    if (event.servedId === undefined || event.row === undefined) return false;
    if (!event.servedId.startsWith("fps_") || !isIdText(event.servedId) || !isIdText(event.row)) return false;
  }
  if (event.list !== undefined && (event.surface === "front_page" || !LIST_NAME.test(event.list))) return false;
  if (event.action === "impression" && !frontPage) return false;
  if (event.action === "open" && event.surface === "front_page" && !frontPage) return false;
  return true;
}

export type Reader = string | null;

export interface RecorderClock {
  /** Runs `run` after `ms`; the returned function cancels it. */
  schedule(ms: number, run: () => void): () => void;
}

const realClock: RecorderClock = {
  schedule(ms, run) {
    const id = setTimeout(run, ms);
    return () => clearTimeout(id);
  },
};

export interface RecorderOptions {
  /** The player id current now (events other than front-page ones carry it). */
  reader(): Reader;
  send(reader: Reader, events: StoreEvent[]): Promise<null>;
  clock?: RecorderClock;
}

export interface StoreEventRecorder {
  served(page: FrontPage | null, reader: Reader): void;
  impression(row: string, gameId: string): void;
  openFrontPage(row: string, gameId: string): void;
  open(gameId: string, context: StoreContext): void;
  arrive(gameId: string, context: StoreContext): void;
  arriveDirectly(gameId: string): void;
  view(gameId: string): void;
  record(action: StoreEventAction, gameId: string): void;
  installed(gameId: string): void;
  flush(): void;
}

interface Queued {
  readonly reader: Reader;
  readonly event: StoreEvent;
  readonly key: string;
}

const DIRECT: StoreContext = { surface: "direct" };

export function createStoreEventRecorder(options: RecorderOptions): StoreEventRecorder {
  const clock = options.clock ?? realClock;
  let queue: Queued[] = [];
  let cancelTimer: (() => void) | null = null;
  const arrivals = new Map<string, StoreContext>();
  const pendingInstalls = new Set<string>();
  let front: { page: FrontPage | null; reader: Reader; said: Set<string> } = {
    page: null,
    reader: null,
    said: new Set(),
  };

  function flush(): void {
    cancelTimer?.();
    cancelTimer = null;
    const taken = queue;
    queue = [];
    const groups = new Map<Reader, StoreEvent[]>();
    for (const { reader, event } of taken) groups.set(reader, [...(groups.get(reader) ?? []), event]);
    for (const [reader, events] of groups) {
      for (let start = 0; start < events.length; start += BATCH_LIMIT) {
        options.send(reader, events.slice(start, start + BATCH_LIMIT)).catch(() => undefined);
      }
    }
  }

  function enqueue(reader: Reader, event: StoreEvent): void {
    if (!passesEventRules(event)) return;
    const key = [
      reader ?? "",
      event.action,
      event.gameId,
      event.surface,
      event.servedId ?? "",
      event.row ?? "",
      event.list ?? "",
      event.position ?? "",
    ].join("\0");
    if (queue.some((queued) => queued.key === key)) return;
    queue.push({ reader, event, key });
    if (queue.length >= BATCH_LIMIT) flush();
    else cancelTimer ??= clock.schedule(FLUSH_AFTER_MS, flush);
  }

  function send(action: StoreEventAction, gameId: string, context: StoreContext): void {
    enqueue(options.reader(), storeEvent(action, gameId, context));
  }

  /** The front-page context of a game in a row; null when the page was served without an id. */
  function frontContext(row: string, gameId: string): StoreContext | null {
    const page = front.page;
    const servedId = page?.servedId;
    const found = page?.rows.find((candidate) => candidate.key === row);
    if (!servedId || row === CONTINUE_ROW || found?.kind === CONTINUE_ROW) return null;
    const position = found?.items.findIndex((game) => game.id === gameId) ?? -1;
    return { surface: "front_page", servedId, row, ...(isPosition(position) ? { position } : {}) };
  }

  function frontEvent(action: "impression" | "open", row: string, gameId: string): StoreContext | null {
    const context = frontContext(row, gameId);
    if (!context) return null;
    const said = (what: string) => front.said.has(`${what}\0${row}\0${gameId}`);
    if (said(action) || (action === "impression" && said("open"))) return context;
    front.said.add(`${action}\0${row}\0${gameId}`);
    enqueue(front.reader, storeEvent(action, gameId, context));
    return context;
  }

  return {
    served(page, reader) {
      if (page?.servedId !== front.page?.servedId || reader !== front.reader) front.said = new Set();
      front = { ...front, page, reader };
    },
    impression(row, gameId) {
      frontEvent("impression", row, gameId);
    },
    openFrontPage(row, gameId) {
      const context = frontEvent("open", row, gameId);
      if (context) arrivals.set(gameId, context);
    },
    open(gameId, context) {
      if (context.surface === "front_page" || !isEventGameId(gameId)) return;
      arrivals.set(gameId, context);
      if (context.surface !== "discovery") send("open", gameId, context);
    },
    arrive(gameId, context) {
      arrivals.set(gameId, context);
    },
    arriveDirectly(gameId) {
      arrivals.set(gameId, DIRECT);
    },
    view(gameId) {
      const context = arrivals.get(gameId) ?? DIRECT;
      arrivals.set(gameId, context);
      send("view", gameId, context);
    },
    record(action, gameId) {
      const context = arrivals.get(gameId);
      if (!context) return;
      if (action === "download") pendingInstalls.add(gameId);
      send(action, gameId, context);
    },
    installed(gameId) {
      if (!pendingInstalls.delete(gameId)) return;
      send("install", gameId, arrivals.get(gameId) ?? DIRECT);
    },
    flush,
  };
}
