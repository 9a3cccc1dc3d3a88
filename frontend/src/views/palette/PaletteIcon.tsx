// The palette's glyphs by name; entries that share a name share a drawing.

import {
  Bell,
  Bot,
  Clock,
  HardDriveDownload,
  Library,
  Lightbulb,
  Map,
  MessageCircle,
  Puzzle,
  Search,
  Settings,
  ShoppingBag,
  Sparkles,
  SunMoon,
  User,
  Users,
} from "lucide-preact";
import type { PaletteIcon } from "./palette-entries";

const GLYPHS = {
  clock: Clock,
  map: Map,
  shop: ShoppingBag,
  mod: Puzzle,
  idea: Lightbulb,
  spark: Sparkles,
  library: Library,
  engine: HardDriveDownload,
  settings: Settings,
  people: Users,
  chat: MessageCircle,
  bell: Bell,
  search: Search,
  ask: Bot,
  theme: SunMoon,
  user: User,
} as const satisfies Record<PaletteIcon, unknown>;

export function PaletteGlyph({ name }: { name: PaletteIcon }) {
  const Glyph = GLYPHS[name];
  return <Glyph size={18} aria-hidden="true" />;
}
