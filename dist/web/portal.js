// A stand-in for the web portal's services around the game: its ads (clearly marked test ads in
// an overlay of this page), the player's sign-in and the rating dialog. The game calls the global
// functions below by the names of its commands; every answer goes back through the game's
// dressupSendMessage(objectName, entryPoint, value), to its "ExternalCmdsService" object.
(function () {
  "use strict";

  var CHANNEL = "ExternalCmdsService";
  var settings = Object.assign(
    {
      rewardSeconds: 5, // watched this long, a rewarded video grants its reward
      interstitialCloseSeconds: 2, // an interstitial's close button shows after this long
      signedIn: false,
      rateAvailable: true,
    },
    window.DRESSUP_PORTAL || {}
  );
  var pending = []; // answers given before the game could take them
  var showing = null;

  function Send(entryPoint, value) {
    if (typeof window.dressupSendMessage === "function") {
      window.dressupSendMessage(CHANNEL, entryPoint, value);
    } else {
      pending.push([entryPoint, value]);
    }
  }

  function Notify(name) {
    Send("Recieve", name);
  }

  function FlushPending() {
    if (typeof window.dressupSendMessage !== "function") {
      return;
    }
    var answers = pending;
    pending = [];
    answers.forEach(function (answer) {
      window.dressupSendMessage(CHANNEL, answer[0], answer[1]);
    });
  }

  function Element(tag, className, text) {
    var element = document.createElement(tag);
    if (className) {
      element.className = className;
    }
    if (text !== undefined) {
      element.textContent = text;
    }
    return element;
  }

  // A full-page overlay with the test mark, what it stands for, a line for a countdown and a
  // close button (hidden until `closeAfterSeconds`). Returns its parts.
  function Overlay(id, kind, closeAfterSeconds, onClose) {
    var overlay = Element("div", "portal-overlay");
    overlay.id = id;
    overlay.setAttribute("role", "dialog");
    var card = Element("div", "portal-card");
    var close = Element("button", "portal-close", "\u00d7");
    close.id = id + "-close";
    close.setAttribute("aria-label", "Close");
    close.hidden = closeAfterSeconds > 0;
    var countdown = Element("div", "portal-countdown");
    card.appendChild(close);
    card.appendChild(Element("div", "portal-mark", "TEST AD"));
    card.appendChild(Element("div", "portal-kind", "Web portal stand-in \u2014 " + kind));
    card.appendChild(countdown);
    overlay.appendChild(card);
    document.body.appendChild(overlay);
    var timers = [];
    if (closeAfterSeconds > 0) {
      timers.push(setTimeout(function () { close.hidden = false; }, closeAfterSeconds * 1000));
    }
    var closed = false;
    function Close() {
      if (closed) {
        return;
      }
      closed = true;
      timers.forEach(clearTimeout);
      overlay.remove();
      onClose();
    }
    close.addEventListener("click", Close);
    return { overlay: overlay, card: card, countdown: countdown, timers: timers, close: close, Close: Close };
  }

  function Busy(kind) {
    if (showing === null) {
      return false;
    }
    console.warn("Portal: " + kind + " asked while " + showing + " is showing");
    return true;
  }

  window.ShowAdsInterstitial = function () {
    if (Busy("an interstitial")) {
      Notify("OnAdsInterstitialFailed");
      return;
    }
    showing = "an interstitial";
    Overlay("portal-interstitial", "interstitial", settings.interstitialCloseSeconds, function () {
      showing = null;
      Notify("OnAdsInterstitialClose");
    });
    Notify("OnAdsInterstitialOpen");
  };

  window.ShowAdsReward = function () {
    if (Busy("a rewarded video")) {
      Send("OnAdsRewardFailed", "another ad is showing");
      return;
    }
    showing = "a rewarded video";
    var left = settings.rewardSeconds;
    var parts = Overlay("portal-reward", "rewarded video", 0, function () {
      showing = null;
      Notify("OnAdsRewardClose");
    });
    function Show() {
      parts.countdown.textContent = left > 0 ? "Reward in " + left + " s" : "Reward earned";
    }
    Show();
    var tick = setInterval(function () {
      left -= 1;
      Show();
      if (left <= 0) {
        clearInterval(tick);
        parts.overlay.dataset.rewarded = "true";
        Notify("OnAdsRewardRecieved");
      }
    }, 1000);
    parts.timers.push(tick);
    if (left <= 0) {
      clearInterval(tick);
      Show();
      parts.overlay.dataset.rewarded = "true";
      Notify("OnAdsRewardRecieved");
    }
    Notify("OnAdsRewardOpen");
  };

  window.ShowBanner = function () {
    if (document.getElementById("portal-banner") === null) {
      var banner = Element("div", "portal-banner", "TEST AD \u2014 web portal banner");
      banner.id = "portal-banner";
      document.body.appendChild(banner);
    }
  };

  window.GetCurrentLanguage = function () {
    Send("SetCurrentLanguage", (navigator.language || "en").split("-")[0]);
  };

  window.GetCurrentDomain = function () {
    Send("SetDomain", location.hostname);
  };

  window.ExecuteFocusWatcher = function () {
    if (window.DressUpPortal.watchingFocus) {
      return;
    }
    window.DressUpPortal.watchingFocus = true;
    document.addEventListener("visibilitychange", function () {
      Notify(document.visibilityState === "hidden" ? "UnFocus" : "Focused");
    });
    window.addEventListener("blur", function () { Notify("UnFocus"); });
    window.addEventListener("focus", function () { Notify("Focused"); });
  };

  window.GetAutentificationState = function () {
    Send("SetUserAutentificatedState", settings.signedIn ? "true" : "false");
  };

  window.ShowAutentification = function () {
    var parts = Overlay("portal-signin", "sign-in", 0, function () {
      Send("OnAutentificationClose", settings.signedIn ? "true" : "false");
    });
    var signIn = Element("button", "portal-action", "Sign in (test)");
    signIn.id = "portal-signin-accept";
    signIn.addEventListener("click", function () {
      settings.signedIn = true;
      parts.Close();
    });
    parts.card.appendChild(signIn);
  };

  window.GetRateAvailiableState = function () {
    Send("SetRateAvailiableState", settings.rateAvailable ? "true" : "false");
  };

  window.ShowRateNative = function () {
    var parts = Overlay("portal-rate", "rating dialog", 0, function () {
      Notify("OnRateState");
    });
    var rate = Element("button", "portal-action", "\u2605\u2605\u2605\u2605\u2605 (test)");
    rate.id = "portal-rate-accept";
    rate.addEventListener("click", function () {
      settings.rateAvailable = false;
      parts.Close();
    });
    parts.card.appendChild(rate);
  };

  window.DressUpPortal = {
    settings: settings,
    watchingFocus: false,
    firstFrameMs: null,
    SetStatus: function (text) {
      var status = document.getElementById("status");
      if (status !== null) {
        status.textContent = text;
      }
    },
    // Follows the game's state: its first frame clears the status line and is timed.
    Start: function () {
      window.addEventListener("dressup-state", function (event) {
        var state = event.detail.state;
        if (state === "running") {
          window.DressUpPortal.firstFrameMs = performance.now();
          window.DressUpPortal.SetStatus("");
          FlushPending();
        } else if (state === "failed") {
          window.DressUpPortal.SetStatus("The game could not start.");
        }
      });
    },
  };
})();
