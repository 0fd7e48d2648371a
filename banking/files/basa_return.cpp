/*
 * Cuts the lines of a BASA return file into text fields by the widths of a layout description,
 * finds the instalment each paid bar code stands for and prints the titles found. LerRecebidosBasa
 * drives the reading: it picks lines with LinhaDetalheBasa, cuts them with LerDetalheBasa, decodes
 * the bar code with FaturaDoCodigoBarrasBasa and looks the number up in the database. Its list
 * then goes to ImprimirExtratoBasa, which needs no connection. Fields stay text until
 * LerRecebidosBasa converts the amounts and rearranges the date, so the same readers also serve a
 * plain display.
 */
#include "basa_return.h"

#include "banking/layouts/bank_layouts.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/korvat/korvat.h"
#include "core/report/text_report.h"
#include "core/utils/fixed_record.h"

namespace
{
using RegistroFixo::Registro;

// the records of the description basa/arrecadacao_retorno.json
const Registro &registro(const char *nome)
{
    return LeiauteBancario::Registro(QStringLiteral("basa/arrecadacao_retorno.json"), QLatin1String(nome));
}

// the field `nome` of the record as it stands on the line, shorter or empty
// where the line ends first
QString campo(const QString &linha, const Registro &r, const char *nome)
{
    // The index goes straight into the field list, so `nome` has to be a field of that record in
    // the description.
    return RegistroFixo::Ler(linha, r.campos()[size_t(r.indice(nome))]);
}

constexpr int kUltimaLinha = 64; // a line below it starts a new page
// 95 dashes from column 1, one short of the 96 columns ImprimirExtratoBasa sets.
const QString kRegua = Replicate(QLatin1Char('-'), 95);
} // namespace

CabecalhoBasa LerCabecalhoBasa(const QString &linha)
{
    const Registro &r = registro("header_arquivo");
    CabecalhoBasa h;
    // Each pair holds the address of a member of `h`, so the loop below writes straight into the
    // struct. A new field needs a member, a row here and its name in the description.
    const std::pair<QString *, const char *> campos[] = {
        {&h.codigoRegistro, "codigo_registro"}, {&h.remessa, "codigo_remessa"}, {&h.convenio, "convenio"},
        {&h.nomeEmpresa, "nome_empresa"},       {&h.codigoBanco, "codigo_banco"}, {&h.nomeBanco, "nome_banco"},
        {&h.dataArquivo, "data_arquivo"},       {&h.nsa, "nsa"},                  {&h.layout, "versao_layout"}};
    for (const auto &[valor, nome] : campos)
        *valor = campo(linha, r, nome);
    return h;
}

DetalheBasa LerDetalheBasa(const QString &linha)
{
    const Registro &r = registro("detalhe");
    DetalheBasa d;
    const std::pair<QString *, const char *> campos[] = {
        {&d.codigo, "codigo_registro"},
        {&d.agenciaCreditada, "agencia_creditada"},
        {&d.dataPagamento, "data_pagamento"},
        {&d.dataCredito, "data_credito"},
        {&d.codigoBarras, "codigo_barras"},
        {&d.valor, "valor_recebido"},
        {&d.tarifa, "valor_tarifa"},
        {&d.registro, "sequencial"},
        {&d.agenciaArrecadadora, "agencia_arrecadadora"},
        {&d.forma, "forma_arrecadacao"},
        {&d.reservado, "reservado"}};
    for (const auto &[valor, nome] : campos)
        *valor = campo(linha, r, nome);
    return d;
}

bool LinhaDetalheBasa(const QString &linha)
{
    // The viewer form and LerRecebidosBasa both choose their lines through this test, so they
    // agree on what counts as a received title.
    return LeiauteBancario::Trecho(registro("detalhe"), "codigo_registro", linha) == QLatin1String("G");
}

int FaturaDoCodigoBarrasBasa(const QString &codigoBarras)
{
    const QString codigo = codigoBarras.trimmed();
    // Length, the leading 003 and the closing product 8 tell our slips from other bar codes;
    // callers take 0 as "no instalment of ours".
    if (codigo.size() != 44 || codigo.left(3) != QLatin1String("003") || !codigo.endsWith(QLatin1Char('8')))
        return 0;
    // The conversion further down sees only the last 12 digits of the nosso número, so a stray
    // character elsewhere in the code has to be caught here.
    for (QChar c : codigo)
        if (!c.isDigit())
            return 0;
    // the free field from position 20: agency 4, agreement 4, then the nosso
    // número, whose last 12 digits are the instalment
    const QString nossoNumero = codigo.mid(19 + 8, 16);
    bool ok = false;
    // A nosso número of 4567000000012345 drops its first four digits and gives instalment 12345.
    // Twelve digits can exceed an int, hence the long long; only 1 to 999999999 is then accepted,
    // which an int holds.
    const long long fatura = nossoNumero.right(12).toLongLong(&ok);
    return ok && fatura > 0 && fatura <= 999999999 ? int(fatura) : 0;
}

std::vector<RecebidoBasa> LerRecebidosBasa(Connection &c, int empresa, const QStringList &linhas)
{
    std::vector<RecebidoBasa> recebidos;
    Query q(&c);
    // The left joins keep an instalment whose customer or payment plan is not found. The join to
    // RECEBER and the test on EMPRESA are strict: an instalment of another company gives no row.
    q.setSQL(QStringLiteral(
        "SELECT R.CLIENTE, C.RAZAO, R.TITULO, P.FATURA, P.PARCELA, F.PARCELAS, P.VALOR, R.EMISSAO, P.VENCIMENTO, "
        "C.PLANO_CONTAS FROM RECEBER_PARCELA P JOIN RECEBER R ON R.RECEBER = P.RECEBER "
        "LEFT JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
        "WHERE P.FATURA = :FATURA AND R.EMPRESA = :EMPRESA"));
    for (int i = 1; i < linhas.size(); ++i) { // the header is skipped
        const QString &linha = linhas[i];
        if (!LinhaDetalheBasa(linha))
            continue;
        // a record cut short would list the amount of its first digits
        if (linha.size() < registro("detalhe").comprimento())
            throw ConvertError(QStringLiteral("Linha %1 do retorno: registro de %2 posições, o arquivo é de %3 posições. "
                                              "Nenhum título foi lido.")
                                   .arg(i + 1)
                                   .arg(linha.size())
                                   .arg(registro("detalhe").comprimento()));
        const DetalheBasa d = LerDetalheBasa(linha);
        const int fatura = FaturaDoCodigoBarrasBasa(d.codigoBarras);
        if (!fatura)
            continue;
        // One query object serves every record, so the result of the previous title is closed
        // before the parameters change.
        q.Close();
        q.setParam(QStringLiteral("FATURA"), fatura);
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.Open();
        // A well-formed bar code whose instalment is unknown, or belongs to another company, is
        // passed over without a message. Otherwise the first row of the answer is the one read.
        if (q.IsEmpty())
            continue;
        const auto v = [&](const char *coluna) { return q.value(QString::fromLatin1(coluna)); };
        RecebidoBasa r;
        r.linha = i + 1;
        r.cliente = int(dbvalue::toInt(v("CLIENTE")));
        r.razao = dbvalue::toString(v("RAZAO")).trimmed();
        r.titulo = dbvalue::toString(v("TITULO")).trimmed();
        r.fatura = int(dbvalue::toInt(v("FATURA")));
        r.parcela = int(dbvalue::toInt(v("PARCELA")));
        r.parcelas = int(dbvalue::toInt(v("PARCELAS")));
        r.valorParcela = dbvalue::toDecimal(v("VALOR"));
        r.emissao = dbvalue::toDate(v("EMISSAO"));
        r.vencimento = dbvalue::toDate(v("VENCIMENTO"));
        r.planoContas = int(dbvalue::toInt(v("PLANO_CONTAS")));
        // a field that is not a number stops the reading (conversion error)
        r.valorRecebido = arquivos_kit::ValorDoCampo(d.valor);
        r.tarifa = arquivos_kit::ValorDoCampo(d.tarifa);
        const QString p = d.dataPagamento;
        // Only rearranges the text: 20240315 becomes 15/03/2024.
        r.dataPagamento = p.mid(6, 2) + QLatin1Char('/') + p.mid(4, 2) + QLatin1Char('/') + p.left(4);
        recebidos.push_back(std::move(r));
    }
    return recebidos;
}

void ImprimirExtratoBasa(TextReport &RELATORIO, const CabecalhoExtratoBasa &cab,
                         const std::vector<RecebidoBasa> &recebidos)
{
    // Page size, title, preview and the page callback are all set before Abrir, so that they
    // already hold for the first page.
    RELATORIO.TamanhoQteLinhas = 66;
    RELATORIO.TamanhoQteColunas = 96;
    RELATORIO.TitulodoRelatorio = QStringLiteral("Extrato de Titulos ");
    RELATORIO.OpcoesPreview.Preview = true;
    RELATORIO.OpcoesPreview.PreviewZoom = 159;

    int linha = 8;
    RELATORIO.OnNewPage = [&](int pagina) {
        RELATORIO.Imp(1, 1, kRegua);
        RELATORIO.ImpF(2, 1, cab.empresaFantasia, Estilo::Negrito | Estilo::Expandido);
        RELATORIO.Imp(2, 77, QStringLiteral("PAGINA.:") + QString::number(pagina));
        RELATORIO.ImpF(3, 1, QStringLiteral("TITULOS RECEBIDOS - BASA BANCO DA AMAZONIA S.A"), Estilo::Negrito);
        RELATORIO.Imp(3, 77, QStringLiteral("EMISSÃO:") + cab.hoje.toString(QStringLiteral("dd/MM/yyyy")));
        RELATORIO.Imp(4, 1, kRegua);
        RELATORIO.Imp(5, 1,
                      QStringLiteral("                                                             VALOR       DATA  "
                                     "          VALOR "));
        RELATORIO.Imp(6, 1,
                      QStringLiteral("CODIGO RAZAO SOCIAL                    TITULO     FATURA     RECEBIDO    "
                                     "RECEBIMENTO     TARIFA"));
        RELATORIO.Imp(7, 1, kRegua);
        linha = 8;
    };
    RELATORIO.Abrir();
    constexpr int kCondensado = Estilo::Cpi17;
    for (const RecebidoBasa &r : recebidos) {
        if (linha > kUltimaLinha)
            RELATORIO.Novapagina();
        RELATORIO.ImpF(linha, 1, PadL(QString::number(r.cliente), 5, QLatin1Char('0'), PadEsquerda) + QLatin1Char('-'),
                       kCondensado);
        RELATORIO.ImpF(linha, 8, PadL(r.razao, 25, QLatin1Char(' '), PadDireita).left(25), kCondensado);
        RELATORIO.ImpF(linha, 40, PadL(r.titulo, 15, QLatin1Char(' '), PadDireita), kCondensado);
        RELATORIO.ImpF(linha, 50, PadL(QString::number(r.fatura), 10, QLatin1Char(' '), PadEsquerda), kCondensado);
        RELATORIO.ImpVal(linha, 63, r.valorRecebido, QStringLiteral("###,##0.00"), kCondensado);
        RELATORIO.ImpF(linha, 75, r.dataPagamento, kCondensado);
        RELATORIO.ImpVal(linha, 91, r.tarifa, QStringLiteral("##0.00"), kCondensado);
        ++linha;
    }
    if (linha > kUltimaLinha + 1)
        RELATORIO.Novapagina();
    RELATORIO.Imp(linha, 1, kRegua);
    RELATORIO.Fechar();
}
