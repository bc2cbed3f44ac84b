#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
PAQUETES=(cmake g++ make libgtest-dev libgmock-dev libmeschach-dev libbenchmark-dev python3 locales qt6-base-dev qt6-charts-dev qt6-translations-l10n libhpdf-dev poppler-utils xvfb xauth)
faltan=()
for p in "${PAQUETES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Installing: ${faltan[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${faltan[@]}"
fi

# A locale with a decimal comma (the users' own), so the tests show that numbers
# in files are read and written with '.' whatever the locale.
if ! locale -a 2>/dev/null | grep -qi '^es_UY\.utf-\?8$'; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *\(es_UY.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^es_UY.UTF-8 UTF-8' /etc/locale.gen || echo 'es_UY.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
  fi
fi
