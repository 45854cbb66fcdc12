# The two commands of the README.
#   make run   builds kvo and runs the main example, then prints where its note is
#   make test  builds every test with AddressSanitizer and UBSan and runs them
#              all (the design's property tests on their small sets, the
#              corpus sweeps on a fixed sample)
#   make sweeps builds the large sweeps of the design's property tests and
#              the whole corpus sweeps in the release tree, optimised, and
#              runs them (CTest label sweeps)
#   make fuzz  builds the whole-run libFuzzer target (clang) and fuzzes for
#              FUZZ_TIME seconds on FUZZ_JOBS processes (README, Fuzzing)
#   make clang compiles the sources of the test build with Clang, syntax only,
#              warnings as errors (scripts/clang_syntax.sh; skipped, saying
#              so, where no clang++ is installed)

JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
BUILD   ?= build
RELEASE := $(BUILD)/release
TESTDIR := $(BUILD)/asan
EXAMPLE ?= examples/exemple_principal.kvo
# Ninja when the machine has it, CMake's default generator otherwise.
GENERATOR := $(if $(shell command -v ninja 2>/dev/null),-G Ninja,)

# The whole-run fuzzing: build folder, seconds per job, parallel jobs, and
# the limits per input beyond which an input is a finding.
FUZZDIR   ?= $(BUILD)/fuzz
FUZZ_TIME ?= 600
FUZZ_JOBS ?= 4
FUZZ_FLAGS ?=
# Scratch folder of the runs (relative to the build folder, or absolute: a
# folder in memory such as /dev/shm/kvo_fuzz spares the disk).
FUZZ_SCRATCH ?= scratch
FUZZ_LIMITS := -timeout=2 -rss_limit_mb=500
# A seed is kept when its run alone takes at most half the time limit, so
# that a busy machine does not turn it into a timeout before any fuzzing.
FUZZ_SEED_LIMITS := -timeout=1 -rss_limit_mb=500
# AddressSanitizer's own quarantine kept small, so that the memory limit
# measures the run rather than the sanitizer; allocation stacks of 8 frames.
FUZZ_ASAN ?= ASAN_OPTIONS=quarantine_size_mb=16:malloc_context_size=8

.PHONY: all run test build release clean bench sweeps fuzz fuzz-build clang

all: release

release:
	cmake -S . -B $(RELEASE) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKVO_BUILD_TESTS=OFF -DKVO_BUILD_BENCH=OFF -DKVO_SWEEPS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

build: release

run: release
	@./scripts/run_example.sh $(RELEASE)/bin/kvo $(EXAMPLE)

# The test build's libraries at -Og: they compile in about a quarter less
# time than at -O1, and the computations under test run about a tenth
# slower, which the build more than makes up for (docs/ci_times.md); the
# test sources themselves are compiled at -O0.
test:
	cmake -S . -B $(TESTDIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DKVO_SANITIZE=ON -DKVO_BUILD_BENCH=OFF -DKVO_SWEEPS=OFF -DKVO_WERROR=ON \
	  -DKVO_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_DEBUG="-Og -g1"
	cmake --build $(TESTDIR) -j $(JOBS)
	cd $(TESTDIR) && ctest --output-on-failure -j $(JOBS)

fuzz-build:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZDIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DKVO_SANITIZE=ON \
	  -DKVO_FUZZ_RUN=ON -DKVO_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
	cmake --build $(FUZZDIR) -j $(JOBS) --target kvo_run_fuzz
	python3 scripts/fuzz_dictionary.py src $(FUZZDIR)/kvo.dict
	rm -rf $(FUZZDIR)/seeds && mkdir -p $(FUZZDIR)/seeds $(FUZZDIR)/corpus $(FUZZDIR)/findings
	cp tests/data/*.kvo examples/*.kvo $(FUZZDIR)/seeds/
	for f in tests/data/fuzz/*.kvo; do if [ -f "$$f" ]; then cp "$$f" $(FUZZDIR)/seeds/fuzz_$$(basename "$$f"); fi; done
	for f in examples/guide/*.kvo; do if [ -f "$$f" ]; then cp "$$f" $(FUZZDIR)/seeds/guide_$$(basename "$$f"); fi; done
	$(FUZZ_ASAN) KVO_FUZZ_SCRATCH=$$(realpath -m $(FUZZDIR)/seed_scratch) \
	  scripts/fuzz_trim_seeds.sh $(FUZZDIR) $(JOBS) $(FUZZ_SEED_LIMITS); rm -rf $(FUZZDIR)/seed_scratch

# New corpus entries go to $(FUZZDIR)/corpus, findings to $(FUZZDIR)/findings,
# each job's log to $(FUZZDIR)/fuzz-<n>.log.
fuzz: fuzz-build
	cd $(FUZZDIR) && $(FUZZ_ASAN) KVO_FUZZ_SCRATCH=$$(realpath -m $(FUZZ_SCRATCH)) ./bin/kvo_run_fuzz corpus seeds -dict=kvo.dict $(FUZZ_LIMITS) \
	  -max_total_time=$(FUZZ_TIME) -jobs=$(FUZZ_JOBS) -workers=$(FUZZ_JOBS) \
	  -artifact_prefix=findings/ -print_final_stats=1 $(FUZZ_FLAGS); status=$$?; rm -rf $(FUZZ_SCRATCH); exit $$status

bench:
	cmake -S . -B $(RELEASE) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKVO_BUILD_TESTS=OFF -DKVO_BUILD_BENCH=ON -DKVO_SWEEPS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

# The large sets of the design's property tests and the whole corpus
# sweeps, in the release tree beside the program: the sanitizer build of
# make test checks their small sets and a fixed sample of each corpus.
sweeps:
	cmake -S . -B $(RELEASE) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKVO_BUILD_TESTS=OFF -DKVO_BUILD_BENCH=OFF -DKVO_SWEEPS=ON
	cmake --build $(RELEASE) -j $(JOBS)
	cd $(RELEASE) && ctest --output-on-failure -L sweeps -j $(JOBS)

# The sources as Clang reads them: a tree only configured, with Clang.
clang:
	./scripts/clang_syntax.sh $(JOBS) $(BUILD)/clang

clean:
	rm -rf $(BUILD)
