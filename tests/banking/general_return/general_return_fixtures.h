// The return files of the general reader's six layouts under fixtures/ and
// the records each gives. Every file tells of the same three titles:
// instalment 1001 paid (value 150,00, discount 5,00, interest 2,50, amount
// paid 147,50, credited on 17/12/2026; the CNAB 240 files give a bank fee of
// 1,50 on every title), 1002 whose entry was confirmed
// (200,00) and 1003 whose entry was refused (300,00). The simple-collection
// listing names them by invoice: 501/1, 501/2 and 502. The listings keep
// only their settled line; the CNAB files list all three titles that their
// layout takes, so each file holds exactly one payment.
#pragma once

#include "banking/files/general_return_layouts.h"
#include "core/utils/fixed_record.h"

#include <QDir>

#include <vector>

namespace fixturas_retorno {

inline constexpr LayoutRetornoGeral kLayouts[] = {
    LayoutRetornoGeral::BB1719,   LayoutRetornoGeral::Bradesco400, LayoutRetornoGeral::Sicoob240,
    LayoutRetornoGeral::CrediSIS, LayoutRetornoGeral::Cnab240,     LayoutRetornoGeral::CobrancaSimples,
};

inline const char *NomeArquivo(LayoutRetornoGeral l)
{
    switch (l) {
    case LayoutRetornoGeral::BB1719: return "bb1719.txt";
    case LayoutRetornoGeral::Bradesco400: return "bradesco400.ret";
    case LayoutRetornoGeral::Sicoob240: return "sicoob240.ret";
    case LayoutRetornoGeral::CrediSIS: return "credisis.ret";
    case LayoutRetornoGeral::Cnab240: return "cnab240.ret";
    case LayoutRetornoGeral::CobrancaSimples: return "cobranca_simples.txt";
    }
    return "";
}

// the fixture's full path (GENERAL_RETURN_FIXTURES is set by the target
// erp_general_return_fixtures)
inline QString Caminho(LayoutRetornoGeral l)
{
    return QDir(QStringLiteral(GENERAL_RETURN_FIXTURES)).filePath(QString::fromLatin1(NomeArquivo(l)));
}

inline QStringList Linhas(LayoutRetornoGeral l) { return RegistroFixo::LerLinhasArquivo(Caminho(l)); }

// the bank code of the file's header (0: the listings have none)
inline int Banco(LayoutRetornoGeral l)
{
    switch (l) {
    case LayoutRetornoGeral::Bradesco400: return 237;
    case LayoutRetornoGeral::Sicoob240: return 756;
    case LayoutRetornoGeral::CrediSIS: return 97;
    case LayoutRetornoGeral::Cnab240: return 1;
    default: return 0;
    }
}

inline std::vector<RegistroRetornoGeral> Esperados(LayoutRetornoGeral l)
{
    auto d = [](const char *v) { return Decimal::fromString(QString::fromLatin1(v)); };
    auto s = [](const char *v) { return QString::fromUtf8(v); };
    const QDate credito(2026, 12, 17);
    // one record: line, column 0, instalment, movement, situation, amount,
    // interest, discount, net
    auto r = [&](int linha, const char *nosso, const char *fatura, const char *movimento, const char *situacao,
                 const char *valor, const char *juros, const char *descontos, const char *liquido) {
        RegistroRetornoGeral x;
        x.linha = linha;
        x.nossoNumero = s(nosso);
        x.fatura = s(fatura);
        x.movimento = s(movimento);
        x.situacao = s(situacao);
        x.valor = d(valor);
        x.juros = d(juros);
        x.descontos = d(descontos);
        x.liquido = d(liquido);
        x.mensagemSemTitulo = QStringLiteral("Fatura não encontrada :") + x.fatura;
        return x;
    };
    std::vector<RegistroRetornoGeral> v;
    switch (l) {
    case LayoutRetornoGeral::BB1719: {
        v = {r(1, "12345678000001001", "1001", "", "LQ", "150.00", "2.50", "0", "152.50")};
        v[0].mensagemSemTitulo = s("Fatura não encontrada :1001 12345678000001001  NF 501/1      ") +
                                 QStringLiteral("CLIENTE UM LTDA").leftJustified(29) + s(" ") +
                                 QStringLiteral("16/12/2026").leftJustified(15) + s(" 00001 LQ  ") +
                                 QStringLiteral("150,00").rightJustified(20) + s(" ") +
                                 QStringLiteral("2,50").rightJustified(20);
        break;
    }
    case LayoutRetornoGeral::Bradesco400:
        v = {r(2, "90000001001", "1001", "06", "LIQUIDADO", "150.00", "2.50", "5.00", "147.50"),
             r(3, "90000001002", "1002", "02", "[02] - Entrada Confirmada", "200.00", "0", "0", "200.00")};
        v[0].dataCredito = credito;
        v[1].dataCredito = QDate(2026, 12, 16);
        for (RegistroRetornoGeral &x : v)
            x.mensagemSemTitulo = QStringLiteral("Fatura não encontrada : ") + x.fatura;
        break;
    case LayoutRetornoGeral::Sicoob240:
    case LayoutRetornoGeral::Cnab240: {
        const bool sicoob = l == LayoutRetornoGeral::Sicoob240;
        // the bank's fee of 1,50 at 199-213 of every segment T
        v = {r(3, "00001001014", "1001", "06", sicoob ? "LQ" : "[06] - Liquidação", "150.00", "2.50", "5.00", "146.00"),
             r(5, "00001002014", "1002", "02", "[02] - Entrada Confirmada", "200.00", "0", "0", "198.50"),
             r(7, "00001003014", "1003", "03", "[03] - Entrada Rejeitada", "300.00", "0", "0", "298.50")};
        v[0].dataCredito = credito;
        for (RegistroRetornoGeral &x : v) {
            x.tarifa = d("1.50");
            x.avancaLinhaSemTitulo = sicoob;
            if (sicoob)
                continue;
            // CNAB 240: column 0 is the document number as it stands
            const QString documento = x.fatura.leftJustified(15);
            const QString nosso = x.nossoNumero.leftJustified(20);
            x.nossoNumero = documento;
            x.mensagemSemTitulo.clear();
            x.mensagemSemNota = s("Nota Fiscal não Encontrado Número:") + documento + s(" --> Título :") + nosso;
            x.progresso = s("Consultando documento :") + documento + s(" Título :") + nosso +
                          QStringLiteral(" Linha Retorno[%1]").arg(x.linha - 1);
        }
        break;
    }
    case LayoutRetornoGeral::CrediSIS:
        // the CrediSIS form's record: the nosso número at 57-76, the amounts
        // where SICOOB's return has them, the occurrence day without a credit date
        v = {r(2, "00000000000000001001", "1001", "06", "LQ", "150.00", "2.50", "5.00", "147.50"),
             r(3, "00000000000000001002", "1002", "02", "[02] - Entrada confirmada", "200.00", "0", "0", "200.00"),
             r(4, "00000000000000001003", "1003", "03", "[03] - Entrada rejeitada", "300.00", "0", "0", "300.00")};
        for (RegistroRetornoGeral &x : v) {
            x.avancaLinhaSemTitulo = true;
            x.dataCredito = QDate(2026, 12, 16);
        }
        v[0].dataCredito = credito;
        break;
    case LayoutRetornoGeral::CobrancaSimples: {
        v = {r(1, "00012345000001001", "", "", "LIQUIDADO", "150.00", "2.50", "0", "152.50")};
        v[0].notaFiscal = s("501");
        v[0].parcelaNota = s("1");
        const QString documento = QStringLiteral("501/1").leftJustified(14);
        v[0].mensagemSemTitulo = s("Documento não encontrado Número:") + documento;
        v[0].progresso = s("Consultando documento :") + documento + s("Linha Retorno[1]");
        break;
    }
    }
    return v;
}

} // namespace fixturas_retorno
