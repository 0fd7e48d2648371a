// A check of a SPED file against the published field tables of its layout
// version (data/efd_layouts.json, kept as published): every line's field
// count and each value's format, the required fields, the hierarchy of the
// registers and the codes a line refers to (participants, items, units,
// observations, accounts). It knows nothing of the writer: what it reports
// is what a validator would refuse.
#pragma once

#include "tests/taxbooks/sped/sped_file_reader.h"

#include "core/data/decimal.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

struct CampoLeiaute {
    QString nome, tipo, formato;
    QRegularExpression regex;
    bool obrigatorio = false;
};

struct LeiauteEfd {
    QMap<QString, QList<CampoLeiaute>> campos; // by register
    QMap<QString, int> nivel;
    QMap<QString, QString> pai;
};

inline const QJsonObject &TabelasEfdPublicadas()
{
    static const QJsonObject raiz = [] {
        QFile f(QStringLiteral(ERP_EFD_LAYOUTS));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ERP_EFD_LAYOUTS;
        return QJsonDocument::fromJson(f.readAll()).object();
    }();
    return raiz;
}

// The tables of a family ("ICMSIPI", "Contribuicoes") in a version (3 digits
// as in 0000 COD_VER). The versions after the newest table the data holds
// are that table with the changes of their change log to the registers:
// ICMS/IPI 019 changed only D700/D750 (NFCom), 020 added CAP_TANQUE to 1310.
inline LeiauteEfd LeiautePublicado(const QString &familia, const QString &versao)
{
    const QJsonObject f = TabelasEfdPublicadas().value(familia).toObject();
    QString chave = QStringLiteral("v") + versao;
    const bool icms = familia == QLatin1String("ICMSIPI");
    if (icms && (versao == QLatin1String("019") || versao == QLatin1String("020")))
        chave = QStringLiteral("v018");
    LeiauteEfd l;
    const QJsonObject tabelas = f.value(chave).toObject();
    EXPECT_FALSE(tabelas.isEmpty()) << "sem tabela publicada para " << familia.toStdString() << " "
                                    << versao.toStdString();
    const auto campo = [](const QJsonObject &o) {
        CampoLeiaute c;
        c.nome = o.value(QStringLiteral("name")).toString();
        c.tipo = o.value(QStringLiteral("type")).toString();
        c.formato = o.value(QStringLiteral("format")).toString();
        c.regex = QRegularExpression(o.value(QStringLiteral("regex")).toString());
        c.obrigatorio = o.value(QStringLiteral("required")).toBool();
        return c;
    };
    for (auto it = tabelas.begin(); it != tabelas.end(); ++it)
        for (const QJsonValue &v : it.value().toArray())
            l.campos[it.key()] << campo(v.toObject());
    const QJsonObject elementos = f.value(QStringLiteral("elements")).toObject();
    for (auto it = elementos.begin(); it != elementos.end(); ++it) {
        const QJsonObject e = it.value().toObject();
        l.nivel[it.key()] = e.value(QStringLiteral("level")).toInt();
        l.pai[it.key()] = e.value(QStringLiteral("parent")).toString();
        // registers the version tables leave out are in the elements
        if (!l.campos.contains(it.key()))
            for (const QJsonValue &v : e.value(QStringLiteral("fields")).toArray())
                l.campos[it.key()] << campo(v.toObject());
    }
    // what the data lacks or got wrong, from the Guia Prático da EFD
    // Contribuições (guia_efd_contribuicoes_1.35.txt): F700 is missing; the
    // nature of revenue of M410/M810 is a code of three of the 4.3.10 to
    // 4.3.13 tables, not "4" or "5"; 1900 takes any model of table 4.1.1
    if (!icms) {
        const auto novo = [](const char *nome, const char *tipo, const char *formato, const char *regex,
                             bool obrigatorio) {
            CampoLeiaute c;
            c.nome = QLatin1String(nome);
            c.tipo = QLatin1String(tipo);
            c.formato = QLatin1String(formato);
            c.regex = QRegularExpression(QLatin1String(regex));
            c.obrigatorio = obrigatorio;
            return c;
        };
        if (!l.campos.contains(QStringLiteral("F700")))
            l.campos[QStringLiteral("F700")] = {
                novo("IND_ORI_DED", "numeric", "", "^(01|02|03|04|99)$", true),
                novo("IND_NAT_DED", "numeric", "", "^[01]$", true),
                novo("VL_DED_PIS", "numeric", "15v2", "", true),
                novo("VL_DED_COFINS", "numeric", "15v2", "", true),
                novo("VL_BC_OPER", "numeric", "15v2", "", false),
                novo("CNPJ", "numeric", "", "^\\d{14}$", false),
                novo("INF_COMP", "string", "", "^.*$", false)};
        for (const char *reg : {"M410", "M810"})
            for (CampoLeiaute &c : l.campos[QLatin1String(reg)])
                if (c.nome == QLatin1String("NAT_REC"))
                    c.regex = QRegularExpression(QStringLiteral("^[0-9A-Z]{3}$"));
        for (CampoLeiaute &c : l.campos[QStringLiteral("1900")])
            if (c.nome == QLatin1String("COD_MOD"))
                c.regex = QRegularExpression(QStringLiteral("^[0-9A-Z]{2}$"));
    }
    if (icms && versao == QLatin1String("020")) {
        CampoLeiaute c;
        c.nome = QStringLiteral("CAP_TANQUE");
        c.tipo = QStringLiteral("numeric");
        c.formato = QStringLiteral("15v3");
        l.campos[QStringLiteral("1310")] << c;
    }
    return l;
}

// a number of the format "NvD": digits, and up to D places after a comma
inline bool NumeroNoFormato(const QString &valor, const QString &formato)
{
    const QStringList p = formato.split(QLatin1Char('v'));
    const int casas = p.value(1).toInt();
    static const QRegularExpression numero(QStringLiteral("^-?(\\d+)(,(\\d+))?$"));
    const QRegularExpressionMatch m = numero.match(valor);
    return m.hasMatch() && m.captured(3).size() <= casas && m.captured(1).size() <= p.value(0).toInt();
}

// Where a value names a code of another register: the register and its field.
struct Referencia {
    const char *campo;
    const char *registro;
    const char *campoReferido;
};

// The problems of a file, one line each ("linha 12 C170 campo 38 ..."): empty
// when a validator would take every line.
inline QStringList ConferirLeiaute(const ArquivoSpedLido &a, const QString &familia)
{
    QStringList problemas;
    const QString versao = a.primeira(QStringLiteral("0000")).value(1);
    const LeiauteEfd l = LeiautePublicado(familia, versao);
    static const QSet<QString> controle{QStringLiteral("9900"), QStringLiteral("9990"), QStringLiteral("9999")};

    // the codes each register declares, for the references
    static const Referencia referencias[] = {
        {"COD_PART", "0150", "COD_PART"}, {"COD_ITEM", "0200", "COD_ITEM"}, {"UNID", "0190", "UNID"},
        {"UNID_INV", "0190", "UNID"},     {"UNID_CONV", "0190", "UNID"},    {"COD_INF", "0450", "COD_INF"},
        {"COD_OBS", "0460", "COD_OBS"},   {"COD_CTA", "0500", "COD_CTA"}};
    QMap<QString, QSet<QString>> declarados;
    for (const QStringList &linha : a.linhas)
        for (const Referencia &r : referencias)
            if (linha.value(0) == QLatin1String(r.registro)) {
                const QList<CampoLeiaute> campos = l.campos.value(linha.value(0));
                for (int i = 0; i < campos.size(); ++i)
                    if (campos[i].nome == QLatin1String(r.campoReferido))
                        declarados[QLatin1String(r.registro)].insert(linha.value(i + 1));
            }

    QMap<int, QString> aberto; // the last register of each level
    for (int n = 0; n < a.linhas.size(); ++n) {
        const QStringList &linha = a.linhas[n];
        const QString reg = linha.value(0);
        const QString onde = QStringLiteral("linha %1 %2").arg(n + 1).arg(reg);
        if (controle.contains(reg))
            continue;
        if (reg.endsWith(QLatin1String("990")) || reg.endsWith(QLatin1String("001"))) {
            // the block's opening and closing hold one number
            if (linha.size() != 2)
                problemas << onde + QStringLiteral(": %1 campos").arg(linha.size());
            if (reg.endsWith(QLatin1String("001")))
                aberto[1] = reg;
            continue;
        }
        if (!l.campos.contains(reg)) {
            problemas << onde + QStringLiteral(": registro fora do leiaute");
            continue;
        }
        const QList<CampoLeiaute> &campos = l.campos[reg];
        if (linha.size() - 1 != campos.size()) {
            problemas << onde + QStringLiteral(": %1 campos, o leiaute %2 tem %3")
                                    .arg(linha.size() - 1)
                                    .arg(versao)
                                    .arg(campos.size());
            continue;
        }
        for (int i = 0; i < campos.size(); ++i) {
            const CampoLeiaute &c = campos[i];
            const QString &v = linha[i + 1];
            const QString qual = onde + QStringLiteral(" campo %1 %2 \"%3\"").arg(i + 2).arg(c.nome, v);
            // fields the data marks required that the Guia Prático asks only
            // with another: C500's referenced document number goes with its
            // referenced model
            static const QSet<QString> condicionais{QStringLiteral("C500.NUM_DOC_REF")};
            if (v.isEmpty()) {
                if (c.obrigatorio && !condicionais.contains(reg + QLatin1Char('.') + c.nome))
                    problemas << qual + QStringLiteral(": obrigatório vazio");
                continue;
            }
            // the data's regex "email" names an address, not a pattern
            static const QRegularExpression email(QStringLiteral("^[^@\\s|]+@[^@\\s|]+\\.[^@\\s|]+$"));
            const bool ok = c.tipo == QLatin1String("numeric") && c.formato.contains(QLatin1Char('v'))
                                ? NumeroNoFormato(v, c.formato)
                                : (c.regex.pattern() == QLatin1String("email") ? email : c.regex).match(v).hasMatch();
            if (!ok)
                problemas << qual + QStringLiteral(": fora do formato");
            for (const Referencia &r : referencias)
                if (c.nome == QLatin1String(r.campo) && reg != QLatin1String(r.registro) &&
                    !declarados.value(QLatin1String(r.registro)).contains(v))
                    problemas << qual + QStringLiteral(": sem o seu %1").arg(QLatin1String(r.registro));
        }
        // the hierarchy: a register under the one its table names, where the
        // data names a parent one level above (some entries of the data name
        // another register of their own level; those say nothing)
        const int nivel = l.nivel.value(reg, -1);
        const QString pai = l.pai.value(reg);
        if (nivel >= 2 && l.campos.contains(pai) && l.nivel.value(pai, -1) == nivel - 1 && aberto.value(nivel - 1) != pai)
            problemas << onde + QStringLiteral(": fora do seu %1 (sob %2)").arg(pai, aberto.value(nivel - 1));
        if (nivel >= 0) {
            aberto[nivel] = reg;
            for (auto it = aberto.begin(); it != aberto.end();)
                it = it.key() > nivel ? aberto.erase(it) : std::next(it);
        }
    }
    return problemas;
}

inline ::Decimal ValorSped(const QString &v)
{
    return v.isEmpty() ? ::Decimal() : ::Decimal::fromString(QString(v).replace(QLatin1Char(','), QLatin1Char('.')));
}

// The sums a validator checks in an EFD ICMS/IPI file: each document's C100
// against its C190s (value, ICMS base and tax, substitution, IPI), and E110's
// debits and credits against the analytic lines of the month (C190, C590 and
// D190, by the CFOP's first digit) plus its adjustments.
inline QStringList ConferirSomasIcms(const ArquivoSpedLido &a)
{
    QStringList problemas;
    // by the layout's field numbers (REG is 01): C100 VL_DOC 12, VL_BC_ICMS
    // 21, VL_ICMS 22, VL_BC_ICMS_ST 23, VL_ICMS_ST 24, VL_IPI 25 against C190
    // VL_OPR 05, VL_BC_ICMS 06, VL_ICMS 07, VL_BC_ICMS_ST 08, VL_ICMS_ST 09,
    // VL_IPI 11; C190, C590 and D190 have CFOP in 03 and VL_ICMS in 07
    const auto campo = [](const QStringList &l, int numero) { return l.value(numero - 1); };
    static const std::pair<int, int> pares[] = {{12, 5}, {21, 6}, {22, 7}, {23, 8}, {24, 9}, {25, 11}};
    ::Decimal debitos, creditos;
    for (int n = 0; n < a.linhas.size(); ++n) {
        const QStringList &l = a.linhas[n];
        const QString reg = l.value(0);
        if (reg == QLatin1String("C190") || reg == QLatin1String("C590") || reg == QLatin1String("D190"))
            (campo(l, 3).toInt() >= 5000 ? debitos : creditos) += ValorSped(campo(l, 7));
        if (reg != QLatin1String("C100") || campo(l, 12).isEmpty())
            continue;
        ::Decimal somas[6];
        for (int k = n + 1; k < a.linhas.size() && a.linhas[k].value(0) != QLatin1String("C100") &&
                            a.linhas[k].value(0).startsWith(QLatin1Char('C'));
             ++k)
            if (a.linhas[k].value(0) == QLatin1String("C190"))
                for (int p = 0; p < 6; ++p)
                    somas[p] += ValorSped(campo(a.linhas[k], pares[p].second));
        for (int p = 0; p < 6; ++p)
            if (somas[p] != ValorSped(campo(l, pares[p].first)))
                problemas << QStringLiteral("linha %1 C100 campo %2 %3, as C190 somam %4")
                                 .arg(n + 1)
                                 .arg(pares[p].first)
                                 .arg(campo(l, pares[p].first), somas[p].toString(2, QLatin1Char(',')));
    }
    const QStringList e110 = a.primeira(QStringLiteral("E110"));
    if (!e110.isEmpty()) {
        const auto v = [&](int numero) { return ValorSped(campo(e110, numero)); };
        if (v(2) != debitos)
            problemas << QStringLiteral("E110 VL_TOT_DEBITOS %1, os documentos somam %2")
                             .arg(campo(e110, 2), debitos.toString(2, QLatin1Char(',')));
        if (v(6) != creditos)
            problemas << QStringLiteral("E110 VL_TOT_CREDITOS %1, os documentos somam %2")
                             .arg(campo(e110, 6), creditos.toString(2, QLatin1Char(',')));
        // the balance: debits with their adjustments less credits with theirs
        const ::Decimal saldo = v(2) + v(3) + v(4) + v(5) - v(6) - v(7) - v(8) - v(9) - v(10);
        if (v(11) != (saldo > ::Decimal() ? saldo : ::Decimal()))
            problemas << QStringLiteral("E110 VL_SLD_APURADO %1, a fórmula dá %2")
                             .arg(campo(e110, 11), saldo.toString(2, QLatin1Char(',')));
    }
    return problemas;
}
