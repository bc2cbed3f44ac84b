#!/usr/bin/env python3
"""Writes the glazing library data/Libreria/Ostrel/BDLLIB.DAT.

Optics: each uncoated pane is a slab of soda-lime float glass (refractive
index 1.526, solar-averaged) with Fresnel reflection at both faces (s and p
polarisation treated apart and averaged) and Beer-Lambert absorption along
the refracted path, its extinction set so that 4 mm clear float transmits
0.82 at normal incidence. Panes are combined by the net-radiation method for
a stack of specular layers. The coated (low-e) pane keeps the uncoated
pane's angular shape scaled to its own normal-incidence values.
Hemispherical values integrate over the hemisphere with weight 2 sin cos.

Thermal: U-CENTER by the EN 673 method (he 25, hi 7.7 W/m2K, mean gap
temperature 283 K, 15 K across the glazing, gap Nusselt number from
0.035 (Gr Pr)^0.38 but never below 1, corrected emissivity 0.837 of
uncoated glass).

Run from the repository root: python3 tools/vidrios/bdllib.py
"""
import math

N_GLASS = 1.526
K_CLEAR = None  # extinction of clear float, 1/m, set below
SIGMA = 5.67e-8
TM = 283.0
HR0 = 4 * SIGMA * TM ** 3
EPS_GLASS = 0.837
HE, HI = 25.0, 7.7
HI_CONV = 3.6


def slab(theta, d, k, n=N_GLASS):
    """(tau, rho, alpha) of a slab at incidence theta (radians)."""
    s = math.sin(theta) / n
    ct = math.sqrt(1 - s * s)
    ci = math.cos(theta)
    ti = math.exp(-k * d / ct)
    out = []
    for pol in ("s", "p"):
        if ci < 1e-9:
            r = 1.0
        elif pol == "s":
            r = ((ci - n * ct) / (ci + n * ct)) ** 2
        else:
            r = ((n * ci - ct) / (n * ci + ct)) ** 2
        den = 1 - r * r * ti * ti
        tau = (1 - r) ** 2 * ti / den
        rho = r + (1 - r) ** 2 * r * ti * ti / den
        out.append((tau, rho))
    tau = sum(o[0] for o in out) / 2
    rho = sum(o[1] for o in out) / 2
    return tau, rho, 1 - tau - rho


def find_k(d=0.004, tau0=0.82):
    """Extinction (1/m) with which a slab d m thick transmits tau0 at normal
    incidence."""
    lo, hi = 0.0, 200.0
    for _ in range(100):
        mid = (lo + hi) / 2
        if slab(0.0, d, mid)[0] > tau0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


K_CLEAR = find_k()
# The clear pane of ASHRAE Standard 140's test box: 3.048 mm transmitting
# 0.834 at normal incidence (a little more iron than the float above).
K_ENSAYO = find_k(0.003048, 0.834)
K_PVB = -math.log(0.96) / 0.00038  # 0.38 mm PVB absorbs 4 % of the solar at normal incidence


def pane_clear(d, k=None):
    k = K_CLEAR if k is None else k

    def f(theta):
        t, r, a = slab(theta, d, k)
        return dict(tf=t, rf=r, rb=r, af=a, ab=a)
    return f


def pane_laminated():
    # 4 + 0.38 PVB + 4: the interlayer matches the glass index closely, so the
    # stack is one slab whose internal transmittance is the product.
    def f(theta):
        n = N_GLASS
        ct = math.sqrt(1 - (math.sin(theta) / n) ** 2)
        keq = (K_CLEAR * 0.008 + K_PVB * 0.00038) / 0.00838
        t, r, a = slab(theta, 0.00838, keq)
        return dict(tf=t, rf=r, rb=r, af=a, ab=a)
    return f


def pane_lowe(d, t0, rc0, rg0):
    """Coated pane whose coating faces outwards into the gap (the pane's front
    face): normal values t0, rc0 (coated side), rg0 (glass side), angular
    shape of the uncoated pane."""
    base = pane_clear(d)
    b0 = base(0.0)

    def f(theta):
        b = base(theta)
        t = t0 * b["tf"] / b0["tf"]
        scale = lambda r0: r0 + (b["rf"] - b0["rf"]) * (1 - r0) / (1 - b0["rf"])
        rg, rc = scale(rg0), scale(rc0)
        return dict(tf=t, rf=rc, rb=rg, af=1 - t - rc, ab=1 - t - rg)
    return f


def stack(panes, theta):
    """Net radiation over specular layers: total transmittance, absorptance
    of each layer for light from outside, back reflectance of the stack."""
    L = [p(theta) for p in panes]
    n = len(L)
    # Forward sweep: combined front and back reflectance of layers 0..i
    # seen from the right.
    if n == 1:
        l = L[0]
        return l["tf"], [l["af"]], l["rb"]
    # Iterate radiosities: a_i forward flux arriving at layer i from left,
    # b_i backward flux arriving at layer i from right. Solve linear system
    # by simple iteration (converges, reflectances < 1).
    fwd = [0.0] * (n + 1)  # flux travelling right, in gap i (0 = outside)
    bwd = [0.0] * (n + 1)  # flux travelling left, in gap i
    fwd[0] = 1.0
    for _ in range(500):
        for i in range(n):
            l = L[i]
            fwd[i + 1] = l["tf"] * fwd[i] + l["rb"] * bwd[i + 1]
            bwd[i] = l["rf"] * fwd[i] + l["tf"] * bwd[i + 1] if i > 0 else l["rf"] * fwd[0] + l["tf"] * bwd[1]
        bwd[n] = 0.0
    tau = fwd[n]
    abs_ = [L[i]["af"] * fwd[i] + L[i]["ab"] * bwd[i + 1] for i in range(n)]
    # Back reflectance: light from inside.
    fwd = [0.0] * (n + 1)
    bwd = [0.0] * (n + 1)
    bwd[n] = 1.0
    for _ in range(500):
        for i in range(n):
            l = L[i]
            fwd[i + 1] = l["tf"] * fwd[i] + l["rb"] * bwd[i + 1]
            bwd[i] = l["rf"] * fwd[i] + l["tf"] * bwd[i + 1]
        fwd[0] = 0.0
    return tau, abs_, fwd[n]


def hemi(fn):
    m = 900
    s = 0.0
    for j in range(m):
        th = (j + 0.5) * (math.pi / 2) / m
        s += fn(th) * 2 * math.sin(th) * math.cos(th) * (math.pi / 2) / m
    return s


def gap_h(s, gas, e1, e2):
    lam, rho, mu, c = gas
    dT = 15.0
    gr = 9.81 * s ** 3 * dT * rho ** 2 / (TM * mu ** 2)
    pr = mu * c / lam
    nu = max(1.0, 0.035 * (gr * pr) ** 0.38)
    hg = nu * lam / s
    hr = HR0 / (1 / e1 + 1 / e2 - 1)
    return hg + hr


AIR = (2.496e-2, 1.232, 1.761e-5, 1008.0)
ARGON = (1.684e-2, 1.699, 2.164e-5, 519.0)


def u_center(thick, cond, gaps):
    r = 1 / HE + 1 / HI + sum(t / k for t, k in zip(thick, cond))
    for g in gaps:
        r += 1 / gap_h(*g)
    return 1 / r


def fmt(v):
    return "%.4f" % v


def record(code, title, panes, thick_mm, cond, tir, emis_f, emis_b, gaps, eps_films=None):
    angles = [math.radians(10 * i) for i in range(10)]
    rows = []
    n = len(panes)
    taus = [stack(panes, a)[0] for a in angles]
    taus[-1] = 0.0
    abss = [[stack(panes, a)[1][i] for a in angles] for i in range(n)]
    for i in range(n):
        abss[i][-1] = 0.0
    th = hemi(lambda a: stack(panes, a)[0])
    ah = [hemi(lambda a, i=i: stack(panes, a)[1][i]) for i in range(n)]
    rb = hemi(lambda a: stack(panes, a)[2])
    u = u_center([t / 1000 for t in thick_mm], cond, gaps)
    eps_films = EPS_GLASS if eps_films is None else eps_films
    head = "$LIBRARY-ENTRY".ljust(15) + "GLASS-TYPE-CODE".ljust(32) + code.ljust(16) + "*"
    out = [head, "$ " + title]
    out.append("   NLAYER = %d" % n)
    for i in range(n):
        out.append("   ABS-%d = ( %s )" % (i + 1, ", ".join(fmt(v) for v in abss[i] + [ah[i]])))
    out.append("   TSOL = ( %s )" % ", ".join(fmt(v) for v in taus + [th]))
    out.append("   RBSOL-HEMI = %s" % fmt(rb))
    out.append("   PANES-THICK = ( %s )" % ", ".join("%.2f" % t for t in thick_mm))
    out.append("   PANES-COND = ( %s )" % ", ".join("%.3f" % k for k in cond))
    out.append("   PANES-TIR = ( %s )" % ", ".join("%.2f" % t for t in tir))
    out.append("   PANES-EMIS-F = ( %s )" % ", ".join("%.3f" % e for e in emis_f))
    out.append("   PANES-EMIS-B = ( %s )" % ", ".join("%.3f" % e for e in emis_b))
    he_conv = HE - eps_films * HR0
    out.append("   FILMS-COND = ( %.2f, %.2f, %.2f )" % (he_conv, eps_films * HR0, HI_CONV + 5.0))
    out.append("   U-CENTER = %.2f" % u)
    out.append("   ..")
    return "\n".join(out)


E = EPS_GLASS
E_LOWE = 0.15
recs = [
    record("1001", "Monolitico incoloro 4 mm", [pane_clear(0.004)], [4], [1.0], [0], [E], [E], []),
    record("1002", "Monolitico incoloro 6 mm", [pane_clear(0.006)], [6], [1.0], [0], [E], [E], []),
    record("1101", "Laminado incoloro 4+4 PVB 0.38", [pane_laminated()], [8.38], [0.846], [0], [E], [E], []),
    record("2001", "Doble 4-12-4 aire", [pane_clear(0.004)] * 2, [4, 4], [1.0, 1.0], [0, 0], [E, E], [E, E],
           [(0.012, AIR, E, E)]),
    record("2002", "Doble 4-12-4 argon", [pane_clear(0.004)] * 2, [4, 4], [1.0, 1.0], [0, 0], [E, E], [E, E],
           [(0.012, ARGON, E, E)]),
    record("2101", "Doble 4-12-4 aire, bajo emisivo en cara 3", [pane_clear(0.004), pane_lowe(0.004, 0.72, 0.11, 0.11)],
           [4, 4], [1.0, 1.0], [0, 0], [E, E_LOWE], [E, E], [(0.012, AIR, E, E_LOWE)]),
    record("2102", "Doble 4-12-4 argon, bajo emisivo en cara 3", [pane_clear(0.004), pane_lowe(0.004, 0.72, 0.11, 0.11)],
           [4, 4], [1.0, 1.0], [0, 0], [E, E_LOWE], [E, E], [(0.012, ARGON, E, E_LOWE)]),
    record("2003", "Doble 3-12-3 aire, vidrio de ensayo", [pane_clear(0.003048, K_ENSAYO)] * 2, [3.048, 3.048],
           [1.0, 1.0], [0, 0], [0.84, 0.84], [0.84, 0.84], [(0.012, AIR, 0.84, 0.84)], eps_films=0.84),
]
with open("data/Libreria/Ostrel/BDLLIB.DAT", "w", encoding="cp1252", newline="\r\n") as f:
    f.write("$ Biblioteca de vidrios de Halvora (generada por tools/vidrios/bdllib.py)\n")
    f.write("\n\n".join(recs) + "\n")
