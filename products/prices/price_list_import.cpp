/*
 * Takes a supplier's price list from raw bytes to product rows in three steps that the caller
 * chains: TextoTabelaPreco decodes the bytes, LerTabelaPreco splits the text into checked
 * LinhaTabelaPreco records, and ImportarTabelaPreco inserts a product for each record. The first
 * two touch no database. A refused line, code or margin leaves as ErroTabelaPreco, whose text is
 * ready to be shown to the user. PrecoVendaImportado serves both the check before the transaction
 * and the insert itself, so the price that was checked is the price stored.
 */
#include "price_list_import.h"

#include "products/tools/bulk_write.h"

#include "core/encoding/win1252.h"
#include "core/kernel/query_helpers.h"
#include "core/refdata/import_layout.h"

#include <QStringDecoder>

using namespace sql_nomeado;
using ImportacaoReferencia::ReadPipeAparado;

QString TextoTabelaPreco(const QByteArray &conteudo)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // waiting for more input, so such a file takes the Windows-1252 path too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(conteudo);
    // The error flag means something only after the conversion has run, which the assignment to
    // texto forces.
    if (utf8.hasError())
        return win1252::decode(conteudo);
    // A byte order mark left in place would become part of the first line's text, since it is not
    // white space that trimming removes.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return texto;
}

namespace {

// the greatest price a product's columns hold (NUMERIC(18,6): 12 digits
// before the comma)
const Decimal kMaiorValor = Decimal::fromScaled(__int128(999999999999LL) * 100 + 99, 2);

// a value of the list in pt-BR; none when it is not a number or does not
// fit a price column (also when it has more digits than any number holds)
std::optional<Decimal> valorDaLista(const QString &texto)
{
    try {
        const auto v = Decimal::parse(texto);
        // The bound is symmetric because the margin is read through here as well and may be
        // negative; LerTabelaPreco refuses negative prices itself.
        if (!v || *v > kMaiorValor || *v < -kMaiorValor)
            return std::nullopt;
        return v;
    } catch (const DecimalOverflow &) {
        return std::nullopt;
    }
}

} // namespace

// Stops at the first line it refuses, so the caller gets either the whole list or an exception,
// never part of a list.
std::vector<LinhaTabelaPreco> LerTabelaPreco(const QString &texto)
{
    std::vector<LinhaTabelaPreco> linhas;
    const QStringList brutas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < brutas.size(); ++i) {
        const QString &linha = brutas[i];
        if (linha.trimmed().isEmpty())
            continue;
        LinhaTabelaPreco l;
        l.numero = i + 1;
        l.referencia = ReadPipeAparado(linha, 1);
        l.descricao = ReadPipeAparado(linha, 2);
        l.precoTexto = ReadPipeAparado(linha, 3);
        // Measured after trimming because the insert stores the trimmed reference: 30 characters
        // pass and 31 are refused, whatever blanks surround them.
        if (l.referencia.trimmed().size() > TamanhoReferencia)
            throw ErroTabelaPreco(QStringLiteral("Linha %1: a referência \"%2\" passa de %3 caracteres. Nenhum produto "
                                                 "foi importado !")
                                      .arg(l.numero)
                                      .arg(l.referencia.trimmed())
                                      .arg(TamanhoReferencia));
        const auto preco = valorDaLista(l.precoTexto);
        if (!preco)
            throw ErroTabelaPreco(QStringLiteral("Linha %1: o preço \"%2\" não é um valor válido. Nenhum produto foi "
                                                 "importado !")
                                      .arg(l.numero)
                                      .arg(l.precoTexto));
        // the product register's own rule: no price below zero
        if (*preco < Decimal())
            throw ErroTabelaPreco(QStringLiteral("Linha %1: o preço de compra \"%2\" não pode ser negativo. Nenhum "
                                                 "produto foi importado !")
                                      .arg(l.numero)
                                      .arg(l.precoTexto));
        l.preco = *preco;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// Trimming comes before the cut, so leading blanks do not use up the 100 characters.
QString DescricaoImportada(const QString &campo) { return campo.trimmed().left(100).toUpper(); }

Decimal PrecoVendaImportado(const Decimal &preco, const Decimal &margem)
{
    // Multiplying by 0.01 instead of dividing by 100 leaves no number of places to choose. A price
    // of 10 with margin 140 gives 10 + 10 x 140 x 0.01 = 24; a margin of -100 gives 0, which the
    // import refuses.
    return preco + preco * margem * Decimal::fromScaled(1, 2);
}

QString LinhaListaImportada(const LinhaTabelaPreco &l)
{
    // Shows the price text as read, not the converted number, so the user can compare it with the
    // supplier's file.
    return l.referencia + QStringLiteral(" - ") + l.descricao + QStringLiteral(" R$:") + l.precoTexto;
}

namespace {

// The table's name is also the name of its key column, so one %1 fills both places: MARCA gives
// FROM MARCA WHERE MARCA = :CODIGO. Text that is no number and a code without a row end in the
// same refusal.
long long codigoExistente(Connection &c, const QString &texto, const char *tabela, const QString &nome)
{
    bool ok = false;
    const long long codigo = texto.trimmed().toLongLong(&ok);
    if (ok) {
        LinhaLida l(c, QStringLiteral("SELECT 1 AS ACHOU FROM %1 WHERE %1 = :CODIGO").arg(QLatin1String(tabela)));
        if (l.p("CODIGO", qlonglong(codigo)).abrir())
            return codigo;
    }
    throw ErroTabelaPreco(QStringLiteral("%1 \"%2\" não cadastrado(a) !").arg(nome, texto.trimmed()));
}

} // namespace

QStringList ImportarTabelaPreco(Connection &c, const ImportacaoTabelaPreco &p, const std::vector<LinhaTabelaPreco> &linhas)
{
    const long long marca = codigoExistente(c, p.marca, "MARCA", QStringLiteral("Marca"));
    const long long grupo = codigoExistente(c, p.grupo, "GRUPO", QStringLiteral("Grupo"));
    const auto margem = valorDaLista(p.margem);
    if (!margem)
        throw ErroTabelaPreco(QStringLiteral("A margem de lucro \"%1\" não é um valor válido !").arg(p.margem.trimmed()));
    // every sale price as the product register takes it, before anything is written
    for (const LinhaTabelaPreco &l : linhas) {
        const Decimal venda = PrecoVendaImportado(l.preco, *margem);
        // Refuses zero as well as negative results, so a line whose purchase price is 0 stops the
        // whole import here although LerTabelaPreco accepted it.
        if (venda <= Decimal() || venda > kMaiorValor)
            throw ErroTabelaPreco(QStringLiteral("Linha %1: o preço de venda (%2 com margem de %3 %) ficaria %4: o "
                                                 "produto precisa de um preço de venda maior que zero. Nenhum produto "
                                                 "foi importado !")
                                      .arg(l.numero)
                                      .arg(l.precoTexto.trimmed(), p.margem.trimmed(),
                                           venda > kMaiorValor ? QStringLiteral("acima do maior valor aceito")
                                                               : venda.roundHalfEven(2).toString().replace(
                                                                     QLatin1Char('.'), QLatin1Char(','))));
    }

    // codes typed or copied past the generator are not met again row by row
    AjustarGerador(c, QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO"), QStringLiteral("GEN_PRODUTO"));
    return GravarEmUmaTransacao(c, [&] {
        QStringList lista;
        Query ins(&c);
        // GEN_ID sits inside the statement, so running it again with the same parameters draws
        // another code, which is what the retry below depends on. Cost starts equal to the
        // purchase price and the consumer price equal to the sale price.
        ins.setSQL(QStringLiteral(
            "INSERT INTO PRODUTO (EMPRESA, PRODUTO, CODIGO_NCM, GENERO, TIPO_PRODUTO, GRUPO_TRIBUTACAO, ATIVO, "
            "REFERENCIA, CODIGOBARRAS, MARCA, DESCRICAO, MEDIDA, EMBALAGEM, GRUPO, ESTOQUE, SETOR, SUBGRUPO, "
            "PRECO_COMPRA, PRECO_CUSTO, MARGEM_LUCRO, PRECO_VENDA, PESO_BRUTO, PESO_LIQUIDO, TABELA, ESTOQUE_MINIMO, "
            "PRECO_CONSUMIDOR) VALUES (:EMPRESA, GEN_ID(GEN_PRODUTO, 1), '00000000', 0, 0, 1, 'S', :REFERENCIA, '', "
            ":MARCA, :DESCRICAO, 1, '1X1', :GRUPO, 0, 1, 1, :PRECO, :PRECO, :MARGEM, :VENDA, 0, 0, 'S', 0, :VENDA)"));
        for (const LinhaTabelaPreco &l : linhas) {
            ins.setParam(QStringLiteral("EMPRESA"), p.empresa);
            ins.setParam(QStringLiteral("REFERENCIA"), l.referencia.trimmed());
            ins.setParam(QStringLiteral("MARCA"), qlonglong(marca));
            ins.setParam(QStringLiteral("DESCRICAO"), DescricaoImportada(l.descricao));
            ins.setParam(QStringLiteral("GRUPO"), qlonglong(grupo));
            ins.setParam(QStringLiteral("PRECO"), dec(l.preco));
            ins.setParam(QStringLiteral("MARGEM"), dec(*margem));
            ins.setParam(QStringLiteral("VENDA"), dec(PrecoVendaImportado(l.preco, *margem)));
            // a code another product of the company already has (typed or
            // copied past the generator) is skipped for the next one
            RepetirComNovoCodigo([&](int) { return ins.ExecSQL(); }, 20);
            // Added after the insert has gone through, so the list follows the order of the file
            // and names products that were written.
            lista << LinhaListaImportada(l);
        }
        return lista;
    });
}
