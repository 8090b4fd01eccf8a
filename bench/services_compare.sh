#!/usr/bin/env bash
# The game services beside two reference servers on 127.0.0.1, in one run and with one client:
#   larkspur-services (SQLite and Redis storage): submissions and player ranges
#   nginx serving a small static file (the HTTP reference)
#   redis-benchmark doing the sorted-set commands of a submission and of a range query, one
#   command per round trip (the service sends one request per round trip too)
# at 64 connections and at 1, and prints the ratios. Needs nginx and redis-server
# (bench/install-bench-deps) and a build with LARK_BUILD_BENCH=ON.
# Usage: bench/services_compare.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-3}
load="$build/bench/bench_services"
service="$build/apps/larkspur-services/larkspur-services"
work=$(mktemp -d)
chmod 755 "$work"  # nginx's workers run as another user
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
wait_port() { for _ in $(seq 200); do (echo >/dev/tcp/127.0.0.1/"$1") 2>/dev/null && return 0; sleep 0.02; done; return 1; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

# nginx: one worker per core the service may use, a 64-byte file, access log off.
nginx_port=$(free_port)
mkdir -p "$work/nginx/html" "$work/nginx/tmp"
head -c 64 /dev/zero | tr '\0' 'x' >"$work/nginx/html/small.txt"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes auto;
daemon off;
error_log $work/nginx/error.log;
pid $work/nginx/nginx.pid;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $work/nginx/tmp;
  proxy_temp_path $work/nginx/tmp;
  fastcgi_temp_path $work/nginx/tmp;
  uwsgi_temp_path $work/nginx/tmp;
  scgi_temp_path $work/nginx/tmp;
  keepalive_requests 1000000;
  tcp_nodelay on;
  server { listen 127.0.0.1:$nginx_port; root $work/nginx/html; }
}
CONF
taskset -c 2-13 nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" &
pids+=($!)

redis_port=$(free_port)
taskset -c 14 redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no --dir "$work" \
  --daemonize no --logfile "$work/redis.log" &
pids+=($!)

# Both storages, with the rate limits off (one address sends everything).
sqlite_port=$(free_port)
taskset -c 2-13 "$service" --port "$sqlite_port" --db "$work/bench.sqlite" --player-rate 0 --address-rate 0 >/dev/null &
pids+=($!)
redisvc_port=$(free_port)
taskset -c 2-13 "$service" --port "$redisvc_port" --redis "127.0.0.1:$redis_port" --player-rate 0 --address-rate 0 \
  >/dev/null &
pids+=($!)
for p in "$nginx_port" "$redis_port" "$sqlite_port" "$redisvc_port"; do wait_port "$p"; done

run() { taskset -c 0,1 "$load" --seconds "$seconds" "$@" || true; }  # failures are in its line
printf '%-34s %12s %10s %10s %9s\n' "case" "requests/s" "median us" "p99 us" "failures"
declare -A rps med
for c in 64 1; do
  for case in "nginx get:--url http://127.0.0.1:$nginx_port --mode get --path /small.txt" \
              "sqlite submit:--url http://127.0.0.1:$sqlite_port --mode submit" \
              "sqlite range:--url http://127.0.0.1:$sqlite_port --mode range" \
              "redis submit:--url http://127.0.0.1:$redisvc_port --mode submit" \
              "redis range:--url http://127.0.0.1:$redisvc_port --mode range"; do
    name=${case%%:*}
    out=$(run --connections "$c" ${case#*:})
    rps["$name/$c"]=$(echo "$out" | field requests_per_second)
    med["$name/$c"]=$(echo "$out" | field median_us)
    printf '%-34s %12s %10s %10s %9s\n' "$name, $c connections" "${rps[$name/$c]}" "${med[$name/$c]}" \
      "$(echo "$out" | field p99_us)" "$(echo "$out" | field failures)"
  done
  # The service's Redis work per request: a submission is HMGET (sign-in check) + ZADD LT + ZSCORE,
  # a range HMGET + ZRANK + ZRANGE + HGETs; redis-benchmark times the core command of each.
  for cmd in "zadd:ZADD lark:b:bench LT -__rand_int__ member:__rand_int__" "zrank:ZRANK lark:b:bench member:42"; do
    name=${cmd%%:*}
    out=$(taskset -c 0,1 redis-benchmark -p "$redis_port" -c "$c" -n $((c == 1 ? 20000 : 200000)) -P 1 -r 100000 -q \
      ${cmd#*:} 2>/dev/null | tr '\r' '\n' | grep -i 'requests per second' | tail -1)
    value=$(echo "$out" | sed -n 's/.*: \([0-9.]*\) requests per second.*/\1/p')
    rps["redis-benchmark $name/$c"]=$value
    printf '%-34s %12s\n' "redis-benchmark $name, $c connections" "$value"
  done
done

ratio() { python3 -c "print(f'{$1/$2:.2f}')"; }
echo
echo "ratios (goal in brackets)"
for c in 64 1; do
  for s in sqlite redis; do
    echo "  $s submit / nginx, $c connections: $(ratio "${rps[$s submit/$c]}" "${rps[nginx get/$c]}") requests/s (>= 0.35)"
    echo "  $s range  / nginx, $c connections: $(ratio "${rps[$s range/$c]}" "${rps[nginx get/$c]}") requests/s (>= 0.35)"
  done
  echo "  redis submit / redis-benchmark zadd, $c connections: $(ratio "${rps[redis submit/$c]}" "${rps[redis-benchmark zadd/$c]}") (>= 0.5)"
  echo "  redis range / redis-benchmark zrank, $c connections: $(ratio "${rps[redis range/$c]}" "${rps[redis-benchmark zrank/$c]}") (>= 0.5)"
done
for s in "sqlite submit" "sqlite range" "redis submit" "redis range"; do
  echo "  $s median latency / nginx, 1 connection: $(ratio "${med[$s/1]}" "${med[nginx get/1]}") (<= 2)"
done
