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
  xvfb xdotool acl attr
# More packages for `make deps` to install alongside (.ci/run adds its own).
EXTRA_PACKAGES ?=
# More arguments for ctest in `make test` (`-R NAME`, `-LE LABEL`).
CTEST_ARGS ?=

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
APT_GET := $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$(LOCK_WAIT)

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
deps:
	@missing=""; for p in $(PACKAGES) $(EXTRA_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  echo "(if another apt-get or dpkg holds the package lock, waiting up to $(LOCK_WAIT) s for it)"; \
	  $(APT_GET) update -qq && $(APT_GET) install -y -qq $$missing; \
	fi

clean:
	rm -rf $(BUILD)
