// The birthday step: day, month and year as digits; "Continue" once the date exists and is not in the
// future. The fields empty after every save, whatever its result.

import { ArrowRight } from "lucide-preact";
import type { JSX } from "preact";
import { useEffect, useRef, useState } from "preact/hooks";
import { BIRTHDAY_DIGITS, checkBirthday, type BirthdayFields } from "./birthday";
import { cutInput, digitsOnly } from "./fields";
import { ONBOARDING_TEXTS } from "./texts";

const EMPTY: BirthdayFields = { day: "", month: "", year: "" };

interface Props {
  busy: boolean;
  onSave: (birthday: string) => void;
}

const PARTS = [
  { key: "day", label: ONBOARDING_TEXTS.day, placeholder: "DD", autocomplete: "bday-day" },
  { key: "month", label: ONBOARDING_TEXTS.month, placeholder: "MM", autocomplete: "bday-month" },
  { key: "year", label: ONBOARDING_TEXTS.year, placeholder: "YYYY", autocomplete: "bday-year" },
] as const;

export function BirthdayForm({ busy, onSave }: Props) {
  const [fields, setFields] = useState<BirthdayFields>(EMPTY);
  const day = useRef<HTMLInputElement>(null);
  useEffect(() => day.current?.focus(), []);
  const check = checkBirthday(fields, new Date());
  const invalid = check.kind === "error";

  const submit = (event: JSX.TargetedEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (busy || check.kind !== "valid") return;
    onSave(check.date);
    setFields(EMPTY);
  };

  return (
    <form class="account-form" noValidate onSubmit={submit}>
      <fieldset class="account-birthday-fields" aria-describedby={invalid ? "birthday-error" : undefined}>
        <legend class="visually-hidden">{ONBOARDING_TEXTS.birthdayGroup}</legend>
        {PARTS.map((part) => (
          <label class="account-field" key={part.key} data-part={part.key}>
            <span>{part.label}</span>
            <input
              ref={part.key === "day" ? day : undefined}
              type="text"
              inputMode="numeric"
              value={fields[part.key]}
              placeholder={part.placeholder}
              autocomplete={part.autocomplete}
              aria-invalid={invalid}
              onInput={(event) => {
                const digits = cutInput(event.currentTarget, (text) => digitsOnly(text, BIRTHDAY_DIGITS[part.key]));
                setFields((now) => ({ ...now, [part.key]: digits }));
              }}
            />
          </label>
        ))}
      </fieldset>
      {invalid ? (
        <p id="birthday-error" class="account-error" role="alert">
          {check.error}
        </p>
      ) : null}
      <button type="submit" class="button button-primary account-submit" disabled={busy || check.kind !== "valid"}>
        {busy ? (
          ONBOARDING_TEXTS.saving
        ) : (
          <>
            {ONBOARDING_TEXTS.continue}
            <ArrowRight size={16} aria-hidden="true" />
          </>
        )}
      </button>
      <details class="account-about">
        <summary>{ONBOARDING_TEXTS.aboutBirthday}</summary>
        <p>{ONBOARDING_TEXTS.birthdayInfo}</p>
      </details>
    </form>
  );
}
