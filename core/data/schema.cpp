#include "schema.h"
#include "schema_update.h"

#include "connection.h"
#include "dberror.h"
#include "query.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace schema {

QStringList splitStatements(const QString &script)
{
    QStringList out;
    QString term = QStringLiteral(";");
    QString cur;
    const int n = int(script.size());
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto flush = [&] {
        const QString s = cur.trimmed();
        cur.clear();
        if (s.isEmpty())
            return;
        auto m = setTerm.match(s);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out << s;
    };
    for (int i = 0; i < n;) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            cur += QStringView(script).mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            int j = int(script.indexOf(QLatin1Char('\n'), i));
            i = j < 0 ? n : j;
        } else if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            int j = int(script.indexOf(QLatin1String("*/"), i + 2));
            // keep comments inside bodies out of the way of the terminator
            i = j < 0 ? n : j + 2;
            cur += QLatin1Char(' ');
        } else if (QStringView(script).mid(i, term.size()) == term) {
            i += int(term.size());
            flush();
        } else {
            cur += c;
            ++i;
        }
    }
    flush();
    return out;
}

namespace {

const QString kRegistro = QStringLiteral("ESQUEMA_SCRIPT");
// a table of 01_core.sql: a database that has it holds the schema
const QString kTabelaDoEsquema = QStringLiteral("CONFIG");
// the last script released before ESQUEMA_SCRIPT existed
const QString kUltimoAntesDoRegistro = QStringLiteral("15_production.sql");

// isql directives that mean nothing to the engine
bool ehDiretiva(const QString &stmt)
{
    static const QRegularExpression re(QStringLiteral("^(COMMIT(\\s+WORK)?|SET\\s+SQL\\s+DIALECT\\s+\\d+|SET\\s+NAMES\\s+\\S+|SET\\s+AUTODDL\\s+\\S+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(stmt).hasMatch();
}

// the statements the runner sends, numbered from 1 in errors and in COMANDOS
QStringList comandosDoScript(const QString &texto)
{
    QStringList out = splitStatements(texto);
    out.removeIf(ehDiretiva);
    return out;
}

bool ehDml(const QString &stmt)
{
    static const QRegularExpression re(QStringLiteral("^\\(?\\s*(INSERT|UPDATE|DELETE|MERGE|SELECT|WITH|EXECUTE\\s+(BLOCK|PROCEDURE))\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(stmt).hasMatch();
}

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// of the text as written; line endings do not count, so a checkout with CRLF
// gives the same sum
QString somaDoTexto(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return sha256(t.toUtf8());
}

// of the first n statements: what an interrupted script has applied
QString somaDosComandos(const QStringList &comandos, qsizetype n)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < n && i < comandos.size(); ++i)
        bytes += comandos[i].toUtf8() + '\0';
    return n <= comandos.size() ? sha256(bytes) : QString();
}

bool tabelaExiste(Connection &c, const QString &tabela)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"));
    q.setParam(0, tabela);
    q.Open();
    return dbvalue::toInt(q.rows().front().front()) > 0;
}

void criarRegistro(Connection &c)
{
    Query q(&c);
    q.setParamCheck(false);
    q.setSQL(QStringLiteral("CREATE TABLE ESQUEMA_SCRIPT (\n"
                            "    NOME              VARCHAR(100) NOT NULL,\n"
                            "    CHECKSUM          VARCHAR(64) NOT NULL,\n"  // SHA-256 of the text (hex)
                            "    CHECKSUM_APLICADO VARCHAR(64) NOT NULL,\n"  // SHA-256 of the statements applied
                            "    APLICADO_EM       TIMESTAMP NOT NULL,\n"
                            "    COMANDOS          INTEGER NOT NULL,\n"      // statements applied
                            "    CONCLUIDO         CHAR(1) NOT NULL,\n"
                            "    CONSTRAINT PK_ESQUEMA_SCRIPT PRIMARY KEY (NOME),\n"
                            "    CONSTRAINT CK_ESQUEMA_SCRIPT_CONCLUIDO CHECK (CONCLUIDO IN ('S', 'N'))\n"
                            ")"));
    q.ExecSQL();
}

struct Registro {
    QString checksum;
    QString checksumAplicado;
    int comandos = 0;
    bool concluido = false;
};

QHash<QString, Registro> lerRegistro(Connection &c)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT NOME, CHECKSUM, CHECKSUM_APLICADO, COMANDOS, CONCLUIDO FROM ESQUEMA_SCRIPT"));
    q.Open();
    QHash<QString, Registro> out;
    for (const Row &r : q.rows())
        out.insert(dbvalue::toString(r[0]), {dbvalue::toString(r[1]), dbvalue::toString(r[2]), int(dbvalue::toInt(r[3])),
                                             dbvalue::toString(r[4]) == QLatin1String("S")});
    return out;
}

// in the caller's transaction, so the progress commits with what it counts
void gravarProgresso(Connection &c, const Script &s, const QStringList &comandos, qsizetype feitos)
{
    Query q(&c);
    q.setSQL(QStringLiteral("UPDATE OR INSERT INTO ESQUEMA_SCRIPT (NOME, CHECKSUM, CHECKSUM_APLICADO, APLICADO_EM, COMANDOS, CONCLUIDO) "
                            "VALUES (:NOME, :CHECKSUM, :CHECKSUM_APLICADO, CURRENT_TIMESTAMP, :COMANDOS, :CONCLUIDO) MATCHING (NOME)"));
    q.setParam(QStringLiteral("NOME"), s.nome);
    q.setParam(QStringLiteral("CHECKSUM"), somaDoTexto(s.texto));
    q.setParam(QStringLiteral("CHECKSUM_APLICADO"), somaDosComandos(comandos, feitos));
    q.setParam(QStringLiteral("COMANDOS"), int(feitos));
    q.setParam(QStringLiteral("CONCLUIDO"), feitos == comandos.size() ? QStringLiteral("S") : QStringLiteral("N"));
    q.ExecSQL();
}

std::optional<Registro> lerRegistroDe(Connection &c, const QString &nome)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT CHECKSUM, CHECKSUM_APLICADO, COMANDOS, CONCLUIDO FROM ESQUEMA_SCRIPT WHERE NOME = :NOME"));
    q.setParam(QStringLiteral("NOME"), nome);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    const Row &r = q.rows().front();
    return Registro{dbvalue::toString(r[0]), dbvalue::toString(r[1]), int(dbvalue::toInt(r[2])),
                    dbvalue::toString(r[3]) == QLatin1String("S")};
}

// Takes the script's record, in the group's transaction, for the group that
// starts at statement i: a new record for a script not recorded, else the
// record that still counts i statements. Another updater running the same
// script waits here until its group ends; answers false when the record has
// moved since it was read (nothing is taken then).
bool tomarRegistro(Connection &c, const Script &s, const QStringList &comandos, qsizetype i, bool registrado)
{
    Query q(&c);
    if (!registrado) {
        q.setSQL(QStringLiteral("INSERT INTO ESQUEMA_SCRIPT (NOME, CHECKSUM, CHECKSUM_APLICADO, APLICADO_EM, COMANDOS, CONCLUIDO) "
                                "VALUES (:NOME, :CHECKSUM, :CHECKSUM_APLICADO, CURRENT_TIMESTAMP, 0, 'N')"));
        q.setParam(QStringLiteral("NOME"), s.nome);
        q.setParam(QStringLiteral("CHECKSUM"), somaDoTexto(s.texto));
        q.setParam(QStringLiteral("CHECKSUM_APLICADO"), somaDosComandos(comandos, 0));
        q.ExecSQL();
        return true;
    }
    q.setSQL(QStringLiteral("UPDATE ESQUEMA_SCRIPT SET APLICADO_EM = CURRENT_TIMESTAMP "
                            "WHERE NOME = :NOME AND COMANDOS = :COMANDOS AND CONCLUIDO = 'N'"));
    q.setParam(QStringLiteral("NOME"), s.nome);
    q.setParam(QStringLiteral("COMANDOS"), int(i));
    return q.ExecSQL() == 1;
}

// Runs the statements of s from `inicio` (0-based). Firebird applies metadata
// changes at commit: a statement cannot use a table, column or procedure
// created earlier in the same transaction ("Table unknown", "Column
// unknown"), while a commit that fails (e.g. a unique index over duplicate
// rows) leaves the transaction to be rolled back with everything in it, DDL
// included. So each DDL statement (anything that is not DML, SET GENERATOR
// too: Firebird 3 applies it at commit as well) runs in a transaction of its
// own, each run of consecutive DML statements in one transaction, and in both
// cases the progress record is written in that same transaction: a statement
// is never applied without being counted, and a failed group leaves nothing
// behind, so the next run starts again at the first statement of the failed
// group. A DML statement that changes metadata (EXECUTE STATEMENT inside an
// EXECUTE BLOCK) needs a DDL statement after it before anything uses what it
// made.
//
// Each group first takes the script's record, so two programs updating the
// same database at once never run a group twice: the second waits for the
// first's group, then goes on from the progress that one committed (or
// finds the script complete). Answers whether it ran anything.
bool aplicar(Connection &c, const Script &s, const QStringList &comandos, qsizetype inicio, bool registrado,
             const OpcoesAtualizacao &opcoes)
{
    const qsizetype n = comandos.size();
    qsizetype i = inicio;
    bool rodou = false;
    int esperas = 0;
    for (;;) {
        // [i, fim): one DDL statement, or every DML statement up to the next DDL
        qsizetype fim = std::min(i + 1, n);
        if (fim > i && ehDml(comandos[i]))
            while (fim < n && ehDml(comandos[fim]))
                ++fim;
        qsizetype atual = i;
        bool tomado = false;
        bool moveu = false;
        try {
            TransactionScope tx(c);
            tomado = tomarRegistro(c, s, comandos, i, registrado);
            if (tomado) {
                for (; atual < fim; ++atual) {
                    if (opcoes.aoExecutar)
                        opcoes.aoExecutar(s, int(atual) + 1, comandos[atual]);
                    Query q(&c);
                    q.setParamCheck(false);
                    q.setSQL(comandos[atual]);
                    q.ExecSQL();
                }
                atual = std::max(i, fim - 1); // a commit that fails is the last statement's
                gravarProgresso(c, s, comandos, fim);
                if (fim == n && opcoes.aoConcluir)
                    opcoes.aoConcluir(c, s);
                tx.commit();
            } else {
                moveu = true;
            }
        } catch (const DbError &e) {
            const bool disputa = !tomado && (e.kind() == DbError::Kind::LockConflict || e.kind() == DbError::Kind::UniqueKey);
            if (!disputa || ++esperas > 30) {
                const QString stmt = atual < n ? comandos[atual].left(300) : QString();
                throw DbError(QStringLiteral("Script %1, comando %2:\n%3\n%4").arg(s.nome).arg(atual + 1).arg(stmt, e.message()),
                              e.kind(), e.gdsCode(), e.sqlCode(), e.gdsCodes());
            }
            moveu = true;
        }
        if (moveu) {
            // another program applied some of it meanwhile: on from there
            const std::optional<Registro> r = lerRegistroDe(c, s.nome);
            if (!r) {
                registrado = false;
                i = 0;
                continue;
            }
            if (r->concluido)
                return rodou;
            if (somaDosComandos(comandos, r->comandos) != r->checksumAplicado)
                throw DbError(QStringLiteral("O script %1 foi aplicado em parte por outro programa com outro texto.").arg(s.nome));
            registrado = true;
            i = r->comandos;
            continue;
        }
        rodou = true;
        registrado = true;
        i = fim;
        if (i >= n)
            return rodou;
    }
}

QString builtinScript(const QString &name)
{
    QFile f(QStringLiteral(":/db/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Script %1 não encontrado").arg(name), DbError::Kind::Usage);
    return QString::fromUtf8(f.readAll());
}

} // namespace

bool ScriptAntes(const QString &a, const QString &b)
{
    // by the number the name starts with, so that 100_x comes after 99_y
    // (and not between 10_ and 11_, as the names alone would sort)
    auto numero = [](const QString &n) {
        qsizetype i = 0;
        while (i < n.size() && n[i].isDigit())
            ++i;
        return std::pair(i == 0 ? -1LL : n.left(i).toLongLong(), n.mid(i));
    };
    return numero(a) < numero(b);
}

QList<Script> scriptsEmbutidos()
{
    QList<Script> out;
    for (const QString &n : QDir(QStringLiteral(":/db")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out.push_back({n, builtinScript(n)});
    std::stable_sort(out.begin(), out.end(), [](const Script &a, const Script &b) { return ScriptAntes(a.nome, b.nome); });
    return out;
}

QStringList scriptsDaLinhaDeBase()
{
    QStringList out;
    for (const Script &s : scriptsEmbutidos())
        if (!ScriptAntes(kUltimoAntesDoRegistro, s.nome))
            out << s.nome;
    return out;
}

Atualizacao atualizarEsquema(Connection &c) { return atualizarEsquema(c, scriptsEmbutidos(), scriptsDaLinhaDeBase()); }

Atualizacao atualizarEsquema(Connection &c, QList<Script> scripts, const QStringList &linhaDeBase)
{
    return atualizarEsquema(c, std::move(scripts), linhaDeBase, OpcoesAtualizacao{});
}

Atualizacao atualizarEsquema(Connection &c, QList<Script> scripts, const QStringList &linhaDeBase,
                             const OpcoesAtualizacao &opcoes)
{
    if (c.InTransaction())
        throw DbError(QStringLiteral("A atualização do banco de dados não pode rodar dentro de uma transação aberta"), DbError::Kind::Usage);
    std::stable_sort(scripts.begin(), scripts.end(), [](const Script &a, const Script &b) { return ScriptAntes(a.nome, b.nome); });
    for (qsizetype i = 1; i < scripts.size(); ++i)
        if (scripts[i].nome == scripts[i - 1].nome)
            throw DbError(QStringLiteral("Script %1 repetido").arg(scripts[i].nome), DbError::Kind::Usage);

    Atualizacao feito;
    if (!tabelaExiste(c, kRegistro))
        criarRegistro(c);
    QHash<QString, Registro> registro = lerRegistro(c);

    // A database made before the record existed: CONFIG is there but nothing
    // is recorded (a database made since records its first statement
    // together with it). Its scripts are recorded as they stand, not run.
    if (registro.isEmpty() && tabelaExiste(c, kTabelaDoEsquema)) {
        TransactionScope tx(c);
        for (const Script &s : scripts) {
            if (!linhaDeBase.contains(s.nome))
                continue;
            const QStringList comandos = comandosDoScript(s.texto);
            gravarProgresso(c, s, comandos, comandos.size());
            feito.linhaDeBase << s.nome;
        }
        tx.commit();
        registro = lerRegistro(c);
        if (!feito.linhaDeBase.isEmpty())
            qInfo("Banco de dados sem registro de scripts: %s registrados como já aplicados",
                  qUtf8Printable(feito.linhaDeBase.join(QLatin1String(", "))));
    }

    // every check before the first statement runs
    struct Pendente {
        const Script *script;
        QStringList comandos;
        qsizetype inicio;
        bool registrado;
    };
    std::vector<Pendente> pendentes;
    for (const Script &s : scripts) {
        const auto r = registro.constFind(s.nome);
        if (r == registro.constEnd()) {
            pendentes.push_back({&s, comandosDoScript(s.texto), 0, false});
        } else if (r->concluido) {
            if (r->checksum != somaDoTexto(s.texto))
                throw DbError(QStringLiteral("O script %1 já foi aplicado a este banco de dados e o texto dele mudou "
                                             "(soma registrada %2, soma do script %3). Um script já liberado não pode "
                                             "ser alterado: as alterações novas vão em um script novo, com o número seguinte.")
                                  .arg(s.nome, r->checksum, somaDoTexto(s.texto)));
        } else {
            // interrupted by an error: the fixed script goes on from where it stopped,
            // provided what was applied of it is still what the script says
            QStringList comandos = comandosDoScript(s.texto);
            if (somaDosComandos(comandos, r->comandos) != r->checksumAplicado)
                throw DbError(QStringLiteral("O script %1 foi interrompido depois de %2 comando(s) aplicados e esses comandos "
                                             "foram alterados. Corrija apenas o comando que falhou ou os seguintes.")
                                  .arg(s.nome)
                                  .arg(r->comandos));
            pendentes.push_back({&s, std::move(comandos), r->comandos, true});
        }
    }

    for (const Pendente &p : pendentes) {
        bool rodou = false;
        try {
            rodou = aplicar(c, *p.script, p.comandos, p.inicio, p.registrado, opcoes);
        } catch (...) {
            c.clearMetadataCache();
            throw;
        }
        if (!rodou)
            continue; // another program applied it meanwhile
        feito.aplicados << p.script->nome;
        qInfo("Script %s aplicado ao banco de dados (%lld comandos%s)", qUtf8Printable(p.script->nome),
              static_cast<long long>(p.comandos.size() - p.inicio), p.inicio > 0 ? ", retomado" : "");
    }
    c.clearMetadataCache();
    return feito;
}

} // namespace schema
