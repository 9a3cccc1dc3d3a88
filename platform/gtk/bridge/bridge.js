// The page bridge: installed at document start in the top frame of web views that may call
// commands. Page scripts reach the native side only through window.__ORLUME__.
//
//   __ORLUME__.invoke(command, args)   -> Promise of the answer; rejects with the error value
//   __ORLUME__.channel(onMessage)      -> a channel to pass among a call's arguments
//   __ORLUME__.listen(event, handler)  -> a function that stops listening
//
// The native side answers calls through the script message reply and delivers channel messages
// and events by calling __ORLUME__.receive. Every message carries this page's token: the message
// handler is visible to frames that never got this script, and their calls must be refused.
(() => {
  "use strict";
  const token = "@ORLUME_BRIDGE_TOKEN@";
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers["@ORLUME_BRIDGE_HANDLER@"];
  if (!handler || window.top !== window) return;
  const post = handler.postMessage.bind(handler);
  const channelPrefix = "__CHANNEL__:";

  const channels = new Map();
  let nextChannel = 1;
  const listeners = new Map();

  function invoke(command, args) {
    let text;
    try {
      text = JSON.stringify(args === undefined ? {} : args);
    } catch (error) {
      return Promise.reject(String(error));
    }
    return post(token + "\n" + String(command) + "\n" + text).then((reply) => {
      // "1" or "0" (success or error) followed by the JSON answer.
      const value = JSON.parse(reply.slice(1));
      if (reply[0] === "1") return value;
      throw value;
    });
  }

  function channel(onMessage) {
    const id = nextChannel++;
    channels.set(id, onMessage);
    return Object.freeze({
      id,
      close() {
        channels.delete(id);
      },
      toJSON() {
        return channelPrefix + id;
      },
    });
  }

  function listen(event, handlerFn) {
    const name = String(event);
    let set = listeners.get(name);
    if (!set) {
      set = new Set();
      listeners.set(name, set);
    }
    const entry = { handler: handlerFn };
    set.add(entry);
    return () => set.delete(entry);
  }

  function deliver(fn, value) {
    try {
      fn(value);
    } catch (error) {
      console.error(error);
    }
  }

  // kind "c": a channel message for channel `key`; kind "e": the event named `key`.
  function receive(kind, key, payload) {
    const value = JSON.parse(payload);
    if (kind === "c") {
      const fn = channels.get(key);
      if (fn) deliver(fn, value);
      return;
    }
    const set = listeners.get(key);
    if (!set) return;
    for (const entry of [...set]) deliver(entry.handler, { event: key, payload: value });
  }

  Object.defineProperty(window, "__ORLUME__", {
    value: Object.freeze({ invoke, channel, listen, receive }),
    writable: false,
    configurable: false,
    enumerable: false,
  });
})();
