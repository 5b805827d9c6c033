#!/usr/bin/env bash
# Starts a local PostgreSQL cluster for the database tests and prints the settings they read,
# as shell exports on standard output (messages go to standard error):
#   eval "$(bash scripts/start-postgres.sh)"
# Installs PostgreSQL when missing, creates (if needed) and starts the cluster listening on the
# loopback address and its Unix socket, and gives the current OS user a role of the same name
# with peer authentication over the socket (no password anywhere) and a database of its own.
# Idempotent. Needs root, the postgres user, or sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

database="${QX_PG_DATABASE:-qxgrids_test}"
socket_dir=/var/run/postgresql
user="$(id -un)"

log() { echo "start-postgres: $*" >&2; }

as_postgres() {
  if [ "$user" = postgres ]; then
    "$@"
  elif [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    sudo -u postgres -- "$@"
  fi
}

bash scripts/install-deps.sh >&2

# The newest installed server version, and its cluster "main".
version="$(ls /usr/lib/postgresql | sort -V | tail -n 1)"
if [ -z "$version" ] || [ ! -x "/usr/lib/postgresql/$version/bin/postgres" ]; then
  log "no PostgreSQL server is installed"
  exit 1
fi
if ! pg_lsclusters -h | awk '{print $1, $2}' | grep -qx "$version main"; then
  log "creating cluster $version/main"
  if [ "$(id -u)" -eq 0 ]; then
    pg_createcluster "$version" main >&2
  else
    sudo pg_createcluster "$version" main >&2
  fi
fi
ctl() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
# Loopback and the socket only; the cluster's own postgresql.conf includes conf.d/.
conf_dir="/etc/postgresql/$version/main/conf.d"
ctl mkdir -p "$conf_dir"
printf "listen_addresses = '127.0.0.1'\nunix_socket_directories = '%s'\n" "$socket_dir" \
  | ctl tee "$conf_dir/qxgrids.conf" >/dev/null
port="$(pg_lsclusters -h | awk -v v="$version" '$1 == v && $2 == "main" {print $3}')"
status="$(pg_lsclusters -h | awk -v v="$version" '$1 == v && $2 == "main" {print $4}')"
if [ "$status" != online ]; then
  log "starting cluster $version/main on port $port"
  # A server that was killed may still be going away; give it a few tries.
  for try in 1 2 3 4 5; do
    ctl pg_ctlcluster "$version" main start >&2 && break
    [ "$try" = 5 ] && { log "the cluster does not start"; exit 1; }
    sleep 2
  done
fi
for _ in $(seq 1 60); do
  pg_isready -q -h "$socket_dir" -p "$port" && break
  sleep 0.5
done
if ! pg_isready -q -h "$socket_dir" -p "$port"; then
  log "the server does not answer on $socket_dir port $port"
  exit 1
fi

# The role and the database; names go through psql variables, quoted by psql.
if [ "$user" != postgres ]; then
  as_postgres psql -X -q -v ON_ERROR_STOP=1 -h "$socket_dir" -p "$port" -d postgres -v name="$user" >&2 <<'SQL'
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'name') AS missing \gset
\if :missing
CREATE ROLE :"name" LOGIN;
\endif
SQL
fi
as_postgres psql -X -q -v ON_ERROR_STOP=1 -h "$socket_dir" -p "$port" -d postgres -v name="$user" -v db="$database" >&2 <<'SQL'
SELECT NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = :'db') AS missing \gset
\if :missing
CREATE DATABASE :"db" OWNER :"name";
\endif
SQL
log "PostgreSQL $version ready: database $database for role $user on $socket_dir port $port"

printf 'export QX_PG_HOST=%q QX_PG_PORT=%q QX_PG_DATABASE=%q QX_PG_USER=%q\n' \
  "$socket_dir" "$port" "$database" "$user"
