# One command to play, one to test; both set up a fresh Debian machine first.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=
# How long to wait for another apt-get or dpkg (a desktop's own updates, a
# second set-up) to let go of the package lock, in seconds.
LOCK_WAIT ?= 300

PACKAGES := build-essential cmake pkg-config \
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev \
  timgm6mb-soundfont fonts-liberation fonts-dejavu-core \
  libgtest-dev libgmock-dev googletest libbenchmark-dev python3 \
  xvfb xdotool acl attr bindfs
# More packages for `make deps` to install alongside (.ci/run adds its own).
EXTRA_PACKAGES ?=
# More arguments for ctest in `make test` (`-R NAME`, `-LE LABEL`).
CTEST_ARGS ?=

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
APT_GET := $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get

.PHONY: run test game build configure deps clean

# The game alone: the program and what it links and embeds.
run: game
	cd $(BUILD) && ./veskaroo $(ARGS)

# Everything: the game, the tools, the benchmarks and every test (the window
# tests start X servers of their own: Xvfb, keys sent with xdotool).
test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 600 $(CTEST_ARGS)

game: configure
	cmake --build $(BUILD) --target veskaroo -j$(JOBS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# Installs only what is missing, so a machine that has everything is not touched.
# Every lock apt-get and dpkg take (dpkg's own, apt's lists and archives
# locks) is waited for the same way, up to LOCK_WAIT seconds in all: apt-get
# is asked not to wait (DPkg::Lock::Timeout=0), and a command refused for a
# lock is run again every 2 s, its holder named each time another lock or
# process refuses it. Only the time refused counts, not the time apt-get
# works (an update's downloads), and the last wait is cut to the time left.
deps:
	@missing=""; for p in $(PACKAGES) $(EXTRA_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	[ -z "$$missing" ] && exit 0; \
	case "$(LOCK_WAIT)" in ''|*[!0-9]*) echo "make deps: LOCK_WAIT=\"$(LOCK_WAIT)\" is not a whole number of seconds" >&2; exit 2 ;; esac; \
	echo "Installing:$$missing"; \
	echo "(if another apt-get or dpkg holds a package lock, waiting up to $(LOCK_WAIT) s for it)"; \
	waited=0; said=""; \
	apt_get() { \
	  while :; do \
	    began=$$(date +%s%3N); \
	    status=0; { errors=$$( $(APT_GET) -o DPkg::Lock::Timeout=0 "$$@" 2>&1 1>&3 3>&- ) || status=$$?; } 3>&1; \
	    if [ $$status = 0 ] || ! printf '%s\n' "$$errors" | grep -q -e "Could not get lock" -e "Unable to acquire" -e "Unable to lock"; then \
	      [ -z "$$errors" ] || printf '%s\n' "$$errors" >&2; return $$status; \
	    fi; \
	    waited=$$(( waited + $$(date +%s%3N) - began )); left=$$(( $(LOCK_WAIT) * 1000 - waited )); \
	    if [ $$left -le 0 ]; then \
	      printf '%s\n' "$$errors" >&2; \
	      echo "make deps: gave up after $(LOCK_WAIT) s: another apt-get or dpkg still holds a package lock (LOCK_WAIT=SECONDS waits longer)" >&2; \
	      return $$status; \
	    fi; \
	    holder=$$(printf '%s\n' "$$errors" | sed -n 's/^E: \(Could not get lock .*\)/waiting: \1/p' | head -n 1); \
	    [ -z "$$holder" ] || [ "$$holder" = "$$said" ] || echo "$$holder"; said=$$holder; \
	    nap=$$(( left < 2000 ? left : 2000 )); \
	    sleep $$(( nap / 1000 )).$$(printf '%03d' $$(( nap % 1000 ))); waited=$$(( waited + nap )); \
	  done; \
	}; \
	apt_get update -qq && apt_get install -y -qq $$missing

clean:
	rm -rf $(BUILD)
