// The program's start-up to the login window against a bare Qt dialog: the
// time from the launch until the login window is painted (the splash's
// 1.5 s inside it, and without it), the longest step on the way other than
// the splash, and the peak memory of the process (VmHWM) at the login
// window. The program runs as a user starts it, on an installation of its
// own (INSTALACAO.CFG, SERVER.CFG and a new database with the program's
// schema, in a folder under /tmp), on the offscreen platform unless
// QT_QPA_PLATFORM names another; it marks its steps and ends at the login
// window when ERP_MEDIR_INICIO names a file. Where the memory at the login
// window lies is printed after the run: each file mapped (and the heap and
// the anonymous mappings) with what it holds resident, summed by kind, and
// the largest files. Then what the first form of an area adds after the
// login (ERP_MEDIR_AREAS): the time the areas' library takes to open, and
// the peak memory after it.
// The aims are told at the end of the report.
#include "bench_main.h"

#include "core/config/deployment.h"
#include "core/config/new_database.h"
#include "core/config/password_hash.h"
#include "core/config/server_cfg.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Instalacao {
    QTemporaryDir pasta{QStringLiteral("/tmp/erp-bench-inicio-XXXXXX")};

    Instalacao()
    {
        const QString p = pasta.path();
        Deployment::ensure(p);
        Deployment::load(p);
        Deployment &d = Deployment::current();
        d.setMasterPassword(passwords::randomText(QStringLiteral("AAA999999")));
        d.setDefaultDatabasePassword(passwords::randomText(QStringLiteral("********")));
        NewDatabase::Options o;
        o.address = QDir(p).filePath(QStringLiteral("ERP.FDB"));
        o.dbPassword = d.defaultDatabasePassword();
        o.firstUserPassword = QStringLiteral("BENCH");
        NewDatabase::create(o);
        ServerCfg cfg;
        cfg.endereco = o.address;
        cfg.gravar(QDir(p).filePath(QString::fromLatin1(ServerCfg::FileName)), d);
    }
};

Instalacao &instalacao()
{
    static Instalacao i;
    return i;
}

double agoraMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

QString programa(const char *nome) { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(nome); }

// the platform of this run (offscreen unless QT_QPA_PLATFORM names another,
// as under xvfb-run with QT_QPA_PLATFORM=xcb)
QProcessEnvironment ambiente()
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    if (e.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return e;
}

// the kind of a mapping of the program at the login window
std::string especie(const std::string &arquivo)
{
    const auto tem = [&arquivo](const char *parte) { return arquivo.find(parte) != std::string::npos; };
    if (tem("/liberp_"))
        return "bibliotecas do programa";
    if (tem("libQt6"))
        return "Qt";
    if (tem("firebird") || tem("libfbclient"))
        return "Firebird";
    if (tem("libicu"))
        return "ICU";
    if (tem("libcrypto") || tem("libssl"))
        return "OpenSSL";
    if (arquivo.empty() || arquivo[0] != '/')
        return arquivo;
    return "outras bibliotecas e arquivos";
}

// the "smaps<TAB>file<TAB>Rss<TAB>Private_Dirty" lines of the measure: by
// kind and the largest files
void imprimirMapas(const std::map<std::string, std::pair<long, long>> &mapas)
{
    // once for the run, the repetitions alike
    static bool impresso = false;
    if (mapas.empty() || impresso)
        return;
    impresso = true;
    std::map<std::string, std::pair<long, long>> porEspecie;
    long total = 0;
    for (const auto &[arquivo, kb] : mapas) {
        auto &e = porEspecie[especie(arquivo)];
        e.first += kb.first;
        e.second += kb.second;
        total += kb.first;
    }
    const auto emOrdem = [](const std::map<std::string, std::pair<long, long>> &m) {
        std::vector<std::pair<std::string, std::pair<long, long>>> v(m.begin(), m.end());
        std::sort(v.begin(), v.end(), [](const auto &a, const auto &b) { return a.second.first > b.second.first; });
        return v;
    };
    std::printf("\nMemória residente na janela do login: %.1f MiB (Rss; sujas: Private_Dirty)\n", total / 1024.0);
    for (const auto &[nome, kb] : emOrdem(porEspecie))
        std::printf("  %7.1f MiB  sujas %6.1f MiB  %s\n", kb.first / 1024.0, kb.second / 1024.0, nome.c_str());
    std::printf("Os maiores mapeamentos:\n");
    const auto maiores = emOrdem(mapas);
    for (std::size_t i = 0; i < maiores.size() && i < 15; ++i)
        std::printf("  %7ld kB  sujas %6ld kB  %s\n", maiores[i].second.first, maiores[i].second.second,
                    maiores[i].first.c_str());
    std::fflush(stdout);
}

// starts the program under the start-up measure (after the login, the area
// of the form class `areas` opened, every area for "*") and answers whether
// it reached the login and ended
bool iniciarMedindo(const QString &medida, const QString &areas = {})
{
    QFile::remove(medida);
    QProcess p;
    QProcessEnvironment e = ambiente();
    e.insert(QStringLiteral("ERP_PASTA"), instalacao().pasta.path());
    e.insert(QStringLiteral("ERP_MEDIR_INICIO"), medida);
    if (!areas.isEmpty())
        e.insert(QStringLiteral("ERP_MEDIR_AREAS"), areas);
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programa("ERP"), {});
    const bool terminou = p.waitForFinished(120000);
    if (!terminou || p.exitCode() != 0 || p.exitStatus() != QProcess::NormalExit)
        std::fprintf(stderr, "o programa terminou com %d (%s): %s\n", p.exitCode(),
                     terminou ? (p.exitStatus() == QProcess::NormalExit ? "saiu" : "caiu") : "não terminou",
                     p.readAllStandardOutput().right(2000).constData());
    return terminou && p.exitCode() == 0 && p.exitStatus() == QProcess::NormalExit;
}

// One measured start: when it was launched (agoraMs) and the lines of its
// measure, split at the tabs ("etapa<TAB>ms<TAB>kB" for each step,
// "VmHWM<TAB>kB", the mappings...); nothing, the benchmark's error set, when
// the program did not reach the login or wrote no measure.
struct Medida {
    double lancado = 0;
    QList<QList<QByteArray>> linhas;
};
std::optional<Medida> medirInicio(benchmark::State &st, const QString &medida, const QString &areas = {})
{
    Medida m;
    m.lancado = agoraMs();
    if (!iniciarMedindo(medida, areas)) {
        st.SkipWithError("o programa não chegou ao login");
        return std::nullopt;
    }
    QFile f(medida);
    if (!f.open(QIODevice::ReadOnly)) {
        st.SkipWithError("o programa não gravou a medida do início");
        return std::nullopt;
    }
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (QList<QByteArray> c = linha.split('\t'); c.size() >= 2)
            m.linhas << std::move(c);
    return m;
}

// the program to its login window, once
void BM_ProgramaAteOLogin(benchmark::State &st)
{
    const QString pasta = instalacao().pasta.path();
    const QString medida = QDir(pasta).filePath(QStringLiteral("medida.txt"));
    double pico = 0, semSplash = 0, maiorEtapa = 0, antesDoMain = 0;
    std::string qualEtapa;
    std::map<std::string, std::pair<long, long>> mapas;
    // the first start on the database just made reads its metadata from
    // the disk, which a user's start does not: not measured
    if (!iniciarMedindo(medida))
        st.SkipWithError("o programa não chegou ao login");
    for (auto _ : st) {
        const std::optional<Medida> m = medirInicio(st, medida);
        if (!m)
            break;
        const double lancado = m->lancado;
        double anterior = lancado, splash = 0, fim = lancado;
        maiorEtapa = 0;
        mapas.clear();
        for (const QList<QByteArray> &c : m->linhas) {
            if (c[0] == "smaps") {
                if (c.size() >= 4)
                    mapas[c[1].toStdString()] = {c[2].toLong(), c[3].toLong()};
                continue;
            }
            if (c[0] == "VmHWM") {
                pico = c[1].toDouble() / 1024.0;
                continue;
            }
            if (c[0].startsWith("Vm"))
                continue;
            const double ms = c[1].toDouble();
            if (c[0] == "main")
                antesDoMain = ms - lancado;
            if (c[0] == "splash_fechado")
                splash = ms - anterior;
            else if (ms - anterior > maiorEtapa) {
                maiorEtapa = ms - anterior;
                qualEtapa = c[0].toStdString();
            }
            anterior = fim = ms;
        }
        semSplash = fim - lancado - splash;
        st.SetIterationTime((fim - lancado) / 1000.0);
    }
    st.counters["pico_MiB"] = pico;
    st.counters["sem_splash_ms"] = semSplash;
    st.counters["antes_do_main_ms"] = antesDoMain;
    st.counters["maior_etapa_ms"] = maiorEtapa;
    st.SetLabel("maior etapa fora do splash: " + qualEtapa);
    imprimirMapas(mapas);
}

// what the first form of an area adds after the login: its area's library
// opened, with its registration and data modules (the order form: the sales
// area; or every area at once). The program opens an area once, so each
// start measures it once.
void BM_PrimeiraAreaAberta(benchmark::State &st)
{
    const QString areas = st.range(0) ? QStringLiteral("*") : QStringLiteral("TLCT_VENDA");
    st.SetLabel(st.range(0) ? "todas as áreas" : "o pedido de venda");
    const QString medida = QDir(instalacao().pasta.path()).filePath(QStringLiteral("medida_areas.txt"));
    double abertura = 0, pico = 0, picoLogin = 0;
    // the first start reads the database's metadata from the disk: not measured
    if (!iniciarMedindo(medida, areas))
        st.SkipWithError("o programa não chegou ao login");
    for (auto _ : st) {
        const std::optional<Medida> m = medirInicio(st, medida, areas);
        if (!m)
            break;
        double login = 0, abertas = 0;
        for (const QList<QByteArray> &c : m->linhas) {
            if (c[0] == "login_pintado")
                login = c[1].toDouble();
            else if (c[0] == "areas_abertas")
                abertas = c[1].toDouble();
            else if (c[0] == "VmHWM")
                picoLogin = c[1].toDouble() / 1024.0;
            else if (c[0] == "VmHWM_areas")
                pico = c[1].toDouble() / 1024.0;
        }
        if (abertas <= 0) {
            st.SkipWithError("o programa não abriu as áreas");
            break;
        }
        abertura = abertas - login;
        st.SetIterationTime(abertura / 1000.0);
    }
    st.counters["abertura_ms"] = abertura;
    st.counters["pico_no_login_MiB"] = picoLogin;
    st.counters["pico_com_areas_MiB"] = pico;
}

// a bare Qt dialog, shown and painted
void BM_DialogoPuro(benchmark::State &st)
{
    double pico = 0;
    for (auto _ : st) {
        QProcess p;
        p.setProcessEnvironment(ambiente());
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        p.start(programa("bench_bare_dialog"), {});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            st.SkipWithError("o diálogo puro não abriu");
            break;
        }
        st.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        pico = p.readAllStandardOutput().trimmed().toDouble() / 1024.0;
    }
    st.counters["pico_MiB"] = pico;
}

// a fixed count: each start is a whole process, and a count the library
// chose from their times ran to hundreds of starts
BENCHMARK(BM_DialogoPuro)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ProgramaAteOLogin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PrimeiraAreaAberta)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

const bool metas[] = {
    medicao::Meta("memória de pico até a janela do login, MiB", {"BM_ProgramaAteOLogin", "pico_MiB"}, 60.0),
    medicao::Meta("maior etapa até o login fora do splash, ms", {"BM_ProgramaAteOLogin", "maior_etapa_ms"}, 150.0),
};

} // namespace
