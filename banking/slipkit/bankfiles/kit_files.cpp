/*
 * Finds the rule class of a bank by its code and runs its remittance writer, its return reader or
 * its text tables, and holds the steps those classes share. A remittance goes by the collection's
 * layout to a writer, and EscreverRemessa400 frames the CNAB 400 one: header, one detail per
 * title, trailer. A return is checked by its first line, read into the collection's titles, and
 * then checked for whole records. The helpers at the bottom turn fixed-width fields into numbers,
 * amounts, dates and texts. State passes through the caller's collection and line list, and
 * failures are thrown.
 */
#include "banking/slipkit/bankfiles/kit_files.h"

#include "banking/layouts/bank_layouts.h"

#include "banking/slipkit/bankfiles/kit_records.h"

#include "banking/slipkit/slip_bank.h"
#include "banking/slipkit/slip_codes.h"
#include "banking/slipkit/slip_error.h"

namespace {

QString codigoDoBanco(const QString &codigoBanco)
{
    // Right-aligned and filled with zeros, so "21" shows as "021" in the messages.
    return FormatarCampo(codigoBanco, 3, false, QLatin1Char('0'));
}

RegraBanco regraDoBanco(const QString &codigoBanco)
{
    std::optional<RegraBanco> regra = CriarRegraBanco(NomeClasseBanco(codigoBanco));
    if (!regra)
        throw ErroBoleto(QStringLiteral("O banco %1 não está disponível").arg(codigoDoBanco(codigoBanco)));
    // The optional is a local about to end, so its rule is moved out instead of copied.
    return std::move(*regra);
}

bool soBrancos(const QString &texto)
{
    // An empty text passes too, since the loop finds nothing against it; callers therefore treat
    // an empty field like a blank one. Only the space counts as blank, not a tab.
    for (QChar c : texto)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace

bool GerarRemessaBanco(const QString &codigoBanco, TgbCobranca &cobranca, QStringList &linhas)
{
    const RegraBanco regra = regraDoBanco(codigoBanco);
    if (!regra.GerarRemessa)
        throw ErroBoleto(QStringLiteral("A geração de arquivo remessa não está disponível para o banco %1")
                             .arg(codigoDoBanco(codigoBanco)));
    return regra.GerarRemessa(cobranca, linhas);
}

bool LerRetornoBanco(const QString &codigoBanco, TgbCobranca &cobranca, const QStringList &linhas)
{
    const RegraBanco regra = regraDoBanco(codigoBanco);
    if (!regra.LerRetorno)
        throw ErroBoleto(QStringLiteral("O processamento de arquivo retorno não está disponível para o banco %1")
                             .arg(codigoDoBanco(codigoBanco)));
    // The reader goes first, so a file of another bank or layout fails with the reader's own
    // message before its records are measured.
    const bool lido = regra.LerRetorno(cobranca, linhas);
    try {
        arquivos_kit::ConferirRegistrosRetorno(linhas);
    } catch (...) {
        // The titles were already read when the check fails, so they are dropped here to keep the
        // message's promise that none was read. Only the titles are undone: the layout and file
        // date set by the reader remain. A failure inside the reader itself does not pass through
        // here.
        cobranca.Titulos.Clear();
        throw;
    }
    return lido;
}

QString DescricaoOcorrenciaBanco(const QString &codigoBanco, const QString &codigo)
{
    // A bank without a rule class still throws here; only a class without this table gives the
    // empty text.
    const RegraBanco regra = regraDoBanco(codigoBanco);
    return regra.VerificaOcorrenciaOriginal ? regra.VerificaOcorrenciaOriginal(codigo) : QString();
}

QString DescricaoRejeicaoBanco(const QString &codigoBanco, const QString &campo)
{
    const RegraBanco regra = regraDoBanco(codigoBanco);
    return regra.VerificaMotivoRejeicaoComando ? regra.VerificaMotivoRejeicaoComando(campo) : QString();
}

bool BancoGeraRemessa(const QString &codigoBanco)
{
    // Asks for the rule directly and not through regraDoBanco, so an unknown bank answers false
    // instead of throwing.
    const std::optional<RegraBanco> regra = CriarRegraBanco(NomeClasseBanco(codigoBanco));
    return regra && regra->GerarRemessa;
}

bool BancoLeRetorno(const QString &codigoBanco)
{
    const std::optional<RegraBanco> regra = CriarRegraBanco(NomeClasseBanco(codigoBanco));
    return regra && regra->LerRetorno;
}

namespace arquivos_kit {

void FalhaTituloDeOutroBanco(const QString &codigo, const QString &nome)
{
    throw ErroBoleto(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigo, nome));
}

void FalhaRetornoDeOutroBanco(const QString &codigo, const QString &nome)
{
    throw ErroBoleto(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigo, nome));
}

void FalhaRetornoVazio()
{
    throw ErroBoleto(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void FalhaRemessaIndisponivel(const QString &codigo, const QString &nome)
{
    throw ErroBoleto(
        QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2").arg(codigo, nome));
}

void FalhaRetornoIndisponivel(const QString &codigo, const QString &nome, const char *arquivo)
{
    throw ErroBoleto(QStringLiteral("Processamento de arquivo %1 não está disponível para o banco %2 - %3")
                         .arg(QString::fromLatin1(arquivo), codigo, nome));
}

QString CodigoInscricao400(TTipoInscricao tipo)
{
    switch (tipo) {
    case tiPessoaFisica:
        return QStringLiteral("01");
    case tiPessoaJuridica:
        return QStringLiteral("02");
    case tiOutro:
        return QStringLiteral("03");
    }
    // Reached only by a value outside the three listed types.
    return QStringLiteral("00");
}

QString CodigoAceite(TAceiteDocumento aceite)
{
    return aceite == adSim ? QStringLiteral("A") : QStringLiteral("N");
}

int InteiroDoCampo(const QString &texto)
{
    qsizetype de = 0;
    const qsizetype ate = texto.size();
    while (de < ate && texto[de] == QLatin1Char(' '))
        ++de;
    // An empty or all-blank field is an error here; InteiroOuZeroDoCampo is the variant that takes
    // it as 0.
    if (de == ate)
        FalhaNaoInteiro(texto);
    // Every character after the leading blanks must be an ASCII digit, so "12 " fails while "  12"
    // gives 12.
    for (qsizetype i = de; i < ate; ++i)
        if (texto[i] < QLatin1Char('0') || texto[i] > QLatin1Char('9'))
            FalhaNaoInteiro(texto);
    // leading zeros of a zero-filled field, then at most 9 digits
    while (ate - de > 1 && texto[de] == QLatin1Char('0'))
        ++de;
    // Counted after the zeros are skipped: "000000000012" is fine and gives 12. Nine digits reach
    // at most 999999999, which fits a 32-bit int, so the sum below cannot overflow. The zero
    // skipping stops at the last character, so "0000" still gives 0.
    if (ate - de > 9)
        FalhaNaoInteiro(texto);
    int n = 0;
    for (qsizetype i = de; i < ate; ++i)
        n = n * 10 + (texto[i].unicode() - u'0');
    return n;
}

int InteiroOuZeroDoCampo(const QString &texto)
{
    // Trimming both ends also accepts blanks after the digits, which InteiroDoCampo alone refuses.
    const QString t = texto.trimmed();
    return t.isEmpty() ? 0 : InteiroDoCampo(t);
}

int NumeroDoCabecalho(const QString &cabecalho, const RegistroFixo::Registro &registro, const char *campo)
{
    int n = 0;
    // The field is cut out inside the guarded call, so a bad number is reported with "Linha 1".
    NaLinhaDoRetorno(0, [&] { n = InteiroOuZeroDoCampo(LeiauteBancario::Trecho(registro, campo, cabecalho)); });
    return n;
}

Decimal ValorDoCampo(const QString &texto)
{
    // Thirty digits stay well inside the range of __int128, so the accumulation below cannot
    // overflow. Blanks are refused, unlike in InteiroDoCampo: a caller whose field may be
    // blank-padded has to trim it first.
    if (texto.isEmpty() || texto.size() > 30)
        FalhaNaoInteiro(texto);
    __int128 centavos = 0;
    for (QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            FalhaNaoInteiro(texto);
        centavos = centavos * 10 + (c.unicode() - u'0');
    }
    // The digits are taken as hundredths: "0000012345" becomes 123.45.
    return Decimal::fromScaled(centavos, 2);
}

QDate DataDoCampo6(const QString &texto)
{
    // Tested first because day 0 and month 0 would otherwise fail as an invalid date.
    if (texto == QLatin1String("000000"))
        return QDate();
    if (texto.size() != 6)
        FalhaNaoInteiro(texto);
    const int dia = InteiroDoCampo(texto.left(2));
    const int mes = InteiroDoCampo(texto.mid(2, 2));
    const int aa = InteiroDoCampo(texto.mid(4, 2));
    // InteiroDoCampo lets blanks stand before a digit, so " 50324" would pass as day 5; this test
    // demands two digits in each part.
    if (texto.left(2).contains(QLatin1Char(' ')) || texto.mid(2, 2).contains(QLatin1Char(' ')) ||
        texto.mid(4, 2).contains(QLatin1Char(' ')))
        FalhaNaoInteiro(texto);
    // The year turns at 70: "311270" is 31 December 1970 and "311269" is 31 December 2069. A day
    // the month lacks, as in "290223", makes the date invalid and throws below.
    const QDate d(aa > 69 ? 1900 + aa : 2000 + aa, mes, dia);
    if (!d.isValid())
        throw ErroConversao(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return d;
}

bool RemessaPorLayout(TgbCobranca &cobranca, QStringList &linhas, const EscritorRemessa &cnab400,
                      const EscritorRemessa &cnab240)
{
    // A layout whose writer is empty falls through to the final false, so a bank passes an empty
    // function for a layout it does not write.
    if (cobranca.LayoutArquivo == laCNAB240 && cnab240)
        return cnab240(cobranca, linhas);
    if (cobranca.LayoutArquivo == laCNAB400 && cnab400)
        return cnab400(cobranca, linhas);
    return false;
}

bool LerRetornoPorTamanho(TgbCobranca &cobranca, const QStringList &linhas, const LeitorRetorno &cnab400,
                          const LeitorRetorno &cnab240)
{
    // Emptied before any check, so a refused file never leaves the titles of an earlier reading
    // behind.
    cobranca.Titulos.Clear();
    if (linhas.isEmpty())
        FalhaRetornoVazio();
    // Only the first line decides the layout; the other lines are measured later by
    // ConferirRegistrosRetorno, when the reading comes through LerRetornoBanco.
    const qsizetype tamanho = linhas.first().size();
    if (tamanho == 240) {
        cobranca.LayoutArquivo = laCNAB240;
        return cnab240 ? cnab240(cobranca, linhas) : true;
    }
    if (tamanho != 400) {
        cobranca.LayoutArquivo = laOutro;
        throw ErroBoleto(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
    }
    cobranca.LayoutArquivo = laCNAB400;
    // Called without a test, so the CNAB 400 reader must always be given; only the CNAB 240 one
    // may be empty.
    return cnab400(cobranca, linhas);
}

void ConferirRetorno400(TgbCobranca &cobranca, const QStringList &linhas, const QString &codigo, const QString &nome)
{
    cobranca.Titulos.Clear();
    if (linhas.isEmpty())
        FalhaRetornoVazio();
    const QString &cab = linhas.first();
    if (cab.size() != 400) {
        cobranca.LayoutArquivo = laOutro;
        throw ErroBoleto(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(cab.size()));
    }
    cobranca.LayoutArquivo = laCNAB400;
    ConferirCabecalho400(cab, cobranca, codigo, nome, QStringLiteral(" com layout CNAB400"));
}

void ConferirCabecalho400(const QString &cabecalho, TgbCobranca &cobranca, const QString &codigo, const QString &nome,
                          const QString &sufixo)
{
    const RegistroFixo::Registro &h =
        LeiauteBancario::Registro(QStringLiteral("cnab400/comum_retorno.json"), QStringLiteral("header_arquivo"));
    const auto campo = [&](const char *c) { return LeiauteBancario::Trecho(h, c, cabecalho); };
    // upper case, without accents: SICOOB writes its literal "COBRANÇA" with the cedilla
    const auto literal = [&](const char *c) {
        // Formatting to the text's own length neither cuts nor fills it; only the case and accent
        // folding is wanted.
        const QString t = campo(c);
        return FormatarCampo(t, int(t.size()), true, QLatin1Char(' '));
    };
    // The kind of file is tested before the bank, so a file that is no collection return gets that
    // message whatever bank it names. The service literal needs only to start with the word, so
    // what follows it in the field is free.
    if (literal("tipo_registro") != QLatin1String("0") || literal("operacao") != QLatin1String("2") ||
        literal("literal_retorno") != QLatin1String("RETORNO") || literal("servico") != QLatin1String("01") ||
        !literal("literal_servico").startsWith(QLatin1String("COBRANCA")))
        throw ErroBoleto(cobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança") + sufixo);
    // Compared as it stands, without padding, so `codigo` must be written just as the header holds
    // it.
    if (campo("banco") != codigo)
        FalhaRetornoDeOutroBanco(codigo, nome);
    // the file's date: blank, like zeros, is no date; anything else not a
    // date names the header line
    const QString data = campo("data_gravacao");
    NaLinhaDoRetorno(0, [&] {
        // With no date given, the null QDate makes this an invalid QDateTime, not midnight of some
        // default day.
        cobranca.DataArquivo =
            QDateTime(data.trimmed().isEmpty() ? QDate() : DataDoCampo6(data), QTime(0, 0));
    });
}

void ConferirRegistrosRetorno(const QStringList &linhas)
{
    // Nothing to measure, and first() below needs at least one line.
    if (linhas.isEmpty())
        return;
    const qsizetype largura = linhas.first().size();
    // The header sets the width, so the check starts at the second line. Longer lines pass; only
    // shorter ones would leave fields cut off.
    for (qsizetype i = 1; i < linhas.size(); ++i)
        if (linhas[i].size() < largura)
            throw ErroBoleto(QStringLiteral("Linha %1 do retorno: registro de %2 posições, o arquivo é de %3 posições. "
                                            "Nenhum título foi lido.")
                                 .arg(i + 1)
                                 .arg(linhas[i].size())
                                 .arg(largura));
    if (largura != 240)
        return;
    // a detail record (type "3") of segment T of a payment (liquidation, or
    // liquidation after a write-off) has its segment U next
    const QString comum = QStringLiteral("cnab240/comum_retorno.json");
    const RegistroFixo::Registro &t = LeiauteBancario::Registro(comum, QStringLiteral("detalhe_segmento_t"));
    const RegistroFixo::Registro &u = LeiauteBancario::Registro(comum, QStringLiteral("detalhe_segmento_u"));
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        if (LeiauteBancario::Trecho(t, "tipo_registro", l) != QLatin1String("3") ||
            LeiauteBancario::Trecho(t, "segmento", l) != QLatin1String("T"))
            continue;
        // Compared as text, so only the two-digit forms "06" and "17" ask for a segment U.
        const QString movimento = LeiauteBancario::Trecho(t, "movimento", l);
        if (movimento != QLatin1String("06") && movimento != QLatin1String("17"))
            continue;
        // the segment letter where the readers take it
        const bool comU = i + 1 < linhas.size() &&
                          LeiauteBancario::Trecho(u, "segmento", linhas[i + 1]) == QLatin1String("U");
        if (!comU)
            throw ErroBoleto(QStringLiteral("Linha %1 do retorno: o segmento T não tem o seu segmento U (valores pagos "
                                            "e datas). Nenhum título foi lido.")
                                 .arg(i + 1));
    }
}


void ParaCadaDetalhe400(const QStringList &linhas, const RegistroFixo::Registro &detalhe,
                        const std::function<void(const QString &linha)> &ler)
{
    // Starts after the header. The trailer is left out by its record type and not by its position,
    // so the last line needs no special case.
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString &d = linhas.at(i);
        if (LeiauteBancario::Trecho(detalhe, "tipo_registro", d) != QLatin1String("1"))
            continue;
        NaLinhaDoRetorno(i, [&] { ler(d); });
    }
}

void ValoresDoPagamento400(TgbTitulo &t, const QString &linha, const RegistroFixo::Registro &detalhe, bool abatimento,
                           bool outrosCreditos)
{
    const auto valor = [&](const char *c) { return ValorDoCampo(LeiauteBancario::Trecho(detalhe, c, linha)); };
    // When the flag is off the title's rebate is left untouched and the field is not looked up, so
    // the record description need not have it.
    if (abatimento)
        t.ValorAbatimento = valor("abatimento");
    t.ValorDesconto = valor("desconto");
    t.ValorMoraJuros = valor("juros_mora");
    t.ValorPago = valor("valor_pago");
    // the other credits may come right-aligned in blanks
    if (outrosCreditos)
        t.ValorOutrosCreditos = ValorDoCampo(LeiauteBancario::Trecho(detalhe, "outros_creditos", linha).trimmed());
}

QString Leiaute400(const char *pasta, bool retorno)
{
    return QString::fromLatin1(pasta) +
           (retorno ? QStringLiteral("/cnab400_retorno.json") : QStringLiteral("/cnab400_remessa.json"));
}

QString TextoDoCodigo(std::span<const TextoCodigo> tabela, const QString &codigo)
{
    // Must come before the conversion, which throws on a blank field.
    if (soBrancos(codigo))
        return QString();
    const int n = InteiroDoCampo(codigo);
    // Codes match by value, so "06" finds the row 6, and the first matching row wins. An unlisted
    // code ends in the same empty text as a blank one.
    for (const TextoCodigo &t : tabela)
        if (t.codigo == n)
            return QString::fromUtf8(t.texto);
    return QString();
}

QString TextosDosCodigos(std::span<const TextoCodigo> tabela, const QString &campo)
{
    QString r;
    if (soBrancos(campo))
        return r;
    // Takes the codes two positions at a time: "03  16" gives the texts of 3 and 16, each with a
    // blank after it, so a non-empty result ends in a blank. An unlisted code adds nothing, but a
    // pair that is not a number throws.
    for (qsizetype i = 0; i < campo.size(); i += 2) {
        const QString par = campo.mid(i, 2);
        if (soBrancos(par))
            continue;
        const QString texto = TextoDoCodigo(tabela, par);
        if (!texto.isEmpty())
            r += texto + QLatin1Char(' ');
    }
    return r;
}

} // namespace arquivos_kit

namespace registros_kit {

void EscreverRemessa400(const Remessa400 &r, const TgbCobranca &cobranca, QStringList &linhas)
{
    // Cleared before the count is tested, so a refused collection does not leave the lines of an
    // earlier file.
    linhas.clear();
    const int n = cobranca.Titulos.Count();
    if (n == 0)
        throw ErroBoleto(QStringLiteral("Não há títulos para gerar remessa"));
    comoFalhaDoKit([&] {
        // The count above guarantees a first title. Its bank is checked only in the loop, so the
        // header is already in the list if that title is refused.
        linhas << r.cabecalho(cobranca.Titulos.Items(0));
        Decimal total;
        for (int i = 0; i < n; ++i) {
            const TgbTitulo &t = cobranca.Titulos.Items(i);
            // The title's code is padded before the comparison, so "33" matches "033"; `r.codigo`
            // must therefore have its three digits.
            if (FormatarCampo(t.Cedente.ContaBancaria.Banco.Codigo(), 3, false, QLatin1Char('0')) != r.codigo)
                arquivos_kit::FalhaTituloDeOutroBanco(r.codigo, r.nome);
            // The header is record 1, so title 0 gets 2. With three titles the details are 2, 3
            // and 4, which leaves 5 for the trailer, the n + 2 that TrailerSimples400 writes.
            linhas << r.detalhe(t, i + 2);
            total += t.ValorDocumento;
        }
        linhas << r.trailer(n, total);
        return 0;
    });
}

} // namespace registros_kit
