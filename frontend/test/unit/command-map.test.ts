// The page's typed command map against the native command table (src/native/command-table.ts, the
// probe's output): every row is in the map with the same argument keys, and every command of the
// map has a row or waits among the commands not yet built. The type checker holds these (the build
// runs it over the tests); each constant below names the offending commands when one fails.

import { describe, expect, it } from "vitest";
import { COMMAND_TABLE } from "../../src/native/command-table";
import type { ArgsOf, CommandName } from "../../src/native/commands";

type Row = (typeof COMMAND_TABLE.commands)[number];
type RowName = Row["name"];
type RowKeys<K extends RowName> = Extract<Row, { name: K }>["args"][number];
type NotYetBuilt = (typeof COMMAND_TABLE.notYetBuilt)[number];

type Same<A, B> = [A] extends [B] ? ([B] extends [A] ? true : false) : false;
/** "none" when `Names` is empty, else a type whose one member names the problem and the commands. */
type None<Names, Problem extends string> = [Names] extends [never] ? "none" : { [P in Problem]: Names };

type RowsMissingFromTheMap = Exclude<RowName, CommandName>;
type RowsWithOtherKeys = {
  [K in RowName & CommandName]: Same<RowKeys<K>, keyof ArgsOf<K>> extends true
    ? never
    : { command: K; tableKeys: RowKeys<K>; mapKeys: keyof ArgsOf<K> };
}[RowName & CommandName];
type MapCommandsWithoutARow = Exclude<CommandName, RowName | NotYetBuilt>;

const rowsMissingFromTheMap: None<RowsMissingFromTheMap, "rows missing from the page's command map"> = "none";
const rowsWithOtherKeys: None<RowsWithOtherKeys, "rows whose argument keys the page's map does not send"> = "none";
const mapCommandsWithoutARow: None<MapCommandsWithoutARow, "page commands with no row, not listed as not yet built"> =
  "none";

describe("the page's command map and the native command table", () => {
  it("agree in both directions (checked by the type checker)", () => {
    expect([rowsMissingFromTheMap, rowsWithOtherKeys, mapCommandsWithoutARow]).toEqual(["none", "none", "none"]);
  });

  it("keep the rows and the commands not yet built apart, each in name order", () => {
    const rows = COMMAND_TABLE.commands.map((row) => row.name as string);
    const waiting: readonly string[] = COMMAND_TABLE.notYetBuilt;
    expect(rows.filter((name) => waiting.includes(name))).toEqual([]);
    expect(rows).toEqual([...rows].sort());
    expect(waiting).toEqual([...waiting].sort());
  });
});
