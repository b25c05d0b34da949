# The common commands. A fresh machine needs only `make run` or `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup build run test asan tsan bench scores-service clean

all: build

setup:
	./scripts/setup.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/garvo --assets assets

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300 -LE soak

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DGARVO_SANITIZE=ON -DGARVO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)

asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 600 -LE 'soak|xvfb'

$(TSAN_BUILD)/build.ninja:
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DGARVO_TSAN=ON -DGARVO_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

# The unit and e2e tests under ThreadSanitizer (the fuzz targets are the sanitizer build's above).
# The online score screen's tests bound each frame in wall-clock time, which the sanitizer's
# slowdown breaks; they spawn no thread of the game's.
tsan: setup $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp" \
		ctest --output-on-failure -j $(JOBS) --timeout 900 -LE 'soak|xvfb|fuzz' -E '^OnlineScoresTest\.'

bench: build
	./$(BUILD)/bench/garvo_bench

# The online score service on this machine, with a certificate of its own for
# localhost (made once, kept in $(SCORES)).
SCORES ?= $(BUILD)/scores
SCORES_PORT ?= 8443
scores-service: build
	mkdir -p $(SCORES)
	[ -f $(SCORES)/cert.pem ] || openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
		-days 365 -subj /CN=localhost -addext subjectAltName=DNS:localhost,IP:127.0.0.1 \
		-keyout $(SCORES)/key.pem -out $(SCORES)/cert.pem
	./$(BUILD)/tools/scored/garvo_scored --cert $(SCORES)/cert.pem --key $(SCORES)/key.pem \
		--db $(SCORES)/scores.db --port $(SCORES_PORT)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
