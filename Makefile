# Verdant: the two everyday commands are `make run` and `make test`.
BUILD_DIR ?= build
ASAN_DIR  ?= build-asan
JOBS      ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test install package asan-test bench fuzz-smoke clean web web-serve web-test server server-run format format-check

deps:
	@bash scripts/install-deps.sh

# The everyday build is the optimised one a player gets, with warnings as errors.
configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DVERDANT_WERROR=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/verdant $(ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure --timeout 300 -j $(JOBS)

# The game, verdant-save, data and assets under PREFIX (bin/, share/verdant/, share/doc/verdant/).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A .tar.gz in $(BUILD_DIR)/package that runs from any folder once unpacked (SDL from the system).
package: build
	@cd $(BUILD_DIR) && cpack -G TGZ --config CPackConfig.cmake
	@ls -l $(BUILD_DIR)/package/*.tar.gz

# AddressSanitizer + UndefinedBehaviorSanitizer build of the test suite.
asan-test: deps
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DVERDANT_WERROR=ON -DVERDANT_SANITIZE=ON -DVERDANT_BUILD_GAME=OFF >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && ctest --output-on-failure --timeout 600 -j $(JOBS)

# A short run of the save-file fuzzer (clang + libFuzzer), as CI runs it.
fuzz-smoke: deps
	@bash scripts/fuzz-save.sh 30

# The house style (.clang-format): `format` rewrites the tracked C/C++ files, `format-check` only
# lists those that differ (CI runs it).
format: deps
	@bash scripts/format.sh

format-check: deps
	@bash scripts/format.sh --check

bench: build
	@for b in $(BUILD_DIR)/bench/*; do [ -x "$$b" ] && "$$b"; done

# The online service (boards, device links, cloud saves): built with the game; `server-run` starts
# it on 127.0.0.1:$(SERVER_PORT) with its SQLite database in $(SERVER_DATA)/.
SERVER_DATA ?= server-data
SERVER_PORT ?= 8475
server: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target verdant-server

server-run: server
	@mkdir -p $(SERVER_DATA)
	@$(BUILD_DIR)/verdant-server --db sqlite:$(SERVER_DATA)/verdant-server.db --port $(SERVER_PORT) $(ARGS)

# The browser build (build-web/) with Debian's emscripten; its SDL libraries are built once from
# Debian's sources into ~/.cache/verdant-web.
WEB_DIR ?= build-web
WEB_PORT ?= 8080

web: deps
	@JOBS=$(JOBS) bash scripts/web/build.sh $(WEB_DIR)

# Serves build-web/ on http://127.0.0.1:$(WEB_PORT)/ for trying the game in a browser.
web-serve: web
	@node scripts/web/serve.mjs $(WEB_DIR) $(WEB_PORT)

# Plays the browser build in headless Chromium: buy, plant, reload, check the save; and the
# online service from the page against a real verdant-server.
web-test: web server
	@VERDANT_SERVER_EXE=$(BUILD_DIR)/verdant-server bash tests/web/run.sh $(WEB_DIR)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(WEB_DIR)
