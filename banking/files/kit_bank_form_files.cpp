#include "kit_bank_form_files.h"

#include "banking/files/sicoob_files.h"
#include "banking/slipkit/bankfiles/cnab240_tables.h"
#include "banking/slipkit/bankfiles/cnab400_family.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/banks/nosso_numero_104.h"
#include "banking/slipkit/slip_error.h"
#include "core/korvat/korvat.h"
#include "core/utils/text_routines.h"
#include "receivables/slips/slip_preparation.h"

#include <map>
#include <optional>

QString CodigoBancoKit(int banco) { return QString::number(banco).rightJustified(3, QLatin1Char('0')); }

bool OcorrenciaDeLiquidacao(TTipoOcorrencia o)
{
    switch (o) {
    case toRetornoLiquidado:
    case toRetornoLiquidadoEmCartorio:
    case toRetornoLiquidadoParcialmente:
    case toRetornoLiquidadoSaldoRestante:
    case toRetornoLiquidadoSemRegistro:
    case toRetornoLiquidadoPorConta:
        return true;
    default:
        return false;
    }
}

namespace
{
// the kit's refusals as the bank-file forms tell them
template <typename F>
auto comMensagemDoKit(F &&f)
{
    try {
        return f();
    } catch (const ErroBoleto &e) {
        throw ArquivoBancoRecusado(e.mensagem());
    } catch (const ErroConversao &e) {
        throw ArquivoBancoRecusado(e.message());
    }
}

// the titles of the instalments, prepared as their slips are
void montarTitulos(Connection &c, int empresa, const BoletoArquivo &boleto, const std::vector<ParcelaRemessa> &parcelas,
                   TgbCobranca &cobranca)
{
    const std::optional<SetupBoleto> setup = LerSetupBoleto(c, empresa, boleto.codigo);
    if (!setup)
        throw ArquivoBancoRecusado(QStringLiteral("Cobrança não encontrada !!!"));
    std::map<int, std::vector<ParcelaBoleto>> porTitulo;
    for (const ParcelaRemessa &p : parcelas) {
        if (p.codigoCobranca != boleto.codigo)
            throw ArquivoBancoRecusado(
                QStringLiteral("As parcelas são de cobranças diferentes (%1 e %2): gere uma remessa por cobrança.")
                    .arg(boleto.codigo)
                    .arg(p.codigoCobranca));
        auto it = porTitulo.find(p.receber);
        if (it == porTitulo.end())
            it = porTitulo.emplace(p.receber, LerParcelasBoleto(c, empresa, p.receber, {}, {})).first;
        for (const ParcelaBoleto &b : it->second) {
            if (b.fatura != p.fatura)
                continue;
            std::unique_ptr<TgbTitulo> t = PrepararTituloRemessa(b, *setup, boleto.banco);
            // the files carry the registrations by their characters: a CNPJ
            // with its letters (alphanumeric since July 2026), a CPF's digits
            t->Cedente.TipoInscricao = tiPessoaJuridica;
            t->Cedente.NumeroCPFCGC = NormalizarCNPJ(b.empresaCNPJ);
            t->Sacado.NumeroCPFCGC = t->Sacado.TipoInscricao == tiPessoaFisica ? NormalizarCPF(t->Sacado.NumeroCPFCGC)
                                                                               : NormalizarCNPJ(t->Sacado.NumeroCPFCGC);
            // the bank registers the payer by name: the slip's "code-trade
            // name" is the firm's own way of showing it
            t->Sacado.Nome = b.razao;
            // the interest, fine and discount the slip prints, for the bank to charge
            const Decimal jurosDia = ArredondarDinheiro(b.jurosDiarios());
            if (jurosDia > Decimal()) {
                t->ValorMoraJuros = jurosDia;
                t->DataMoraJuros = b.vencimento.addDays(1);
            }
            if (b.desconto > Decimal()) {
                t->ValorDesconto = ArredondarDinheiro(b.desconto);
                t->DataDesconto = b.vencimento;
            }
            t->DataProcessamento = QDate::currentDate();
            cobranca.Titulos.Add(*t);
        }
    }
}

// The file's line (from 1) of each title read: the kit's readers take one
// title per detail record, in file order (CNAB 240: segment T; CNAB 400:
// record type "1"). Where another record type carries the titles, the
// title's place in the file is given.
std::vector<int> linhasDosTitulos(const TgbCobranca &cobranca, const QStringList &linhas)
{
    const RegistroFixo::Registro &segmentoT = *cnab240::Retorno(cnab240::leiaute::kComumRetorno).segmentoT;
    std::vector<int> n;
    for (int i = 1; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        if (cobranca.LayoutArquivo == laCNAB240 ? LeiauteBancario::Trecho(segmentoT, "segmento", l) == QLatin1String("T")
                                                : l.startsWith(QLatin1Char('1')))
            n.push_back(i + 1);
    }
    if (int(n.size()) != cobranca.Titulos.Count()) {
        n.clear();
        for (int i = 0; i < cobranca.Titulos.Count(); ++i)
            n.push_back(i + 1);
    }
    return n;
}
// Where the CNAB 400 returns of Caixa, Bradesco and SICOOB name the
// company, in the header and in each detail (position and width; 0: the
// record has no such field), as the banks publish them.
struct Identidade400 {
    int banco;
    int agenciaHeader, larguraAgenciaHeader, cedenteHeader, larguraCedenteHeader;
    int agencia, larguraAgencia, conta, larguraConta, cedente, larguraCedente;
};
constexpr Identidade400 kIdentidades400[] = {
    {104, 27, 4, 31, 6, 18, 4, 0, 0, 22, 6},  // SIGCB: agency and beneficiary's code
    {237, 0, 0, 27, 20, 25, 5, 30, 7, 0, 0},  // the company's code; the details' agency and account
    {756, 27, 4, 32, 8, 18, 4, 23, 8, 0, 0},  // the cooperative, the customer's code; the account
};

// The file's agency, account and agreement from its header and details:
// every detail must give the header's (or the first detail's).
void identidade400(const Identidade400 &p, const QStringList &linhas, IdentificacaoRetorno &id)
{
    // a field of zeros, as of blanks, is one the bank left out
    const auto campo = [](const QString &l, int posicao, int largura) {
        const QString t = posicao ? l.mid(posicao - 1, largura).trimmed() : QString();
        return t.count(QLatin1Char('0')) == t.size() ? QString() : t;
    };
    const QString &h = linhas.first();
    id.agencia = campo(h, p.agenciaHeader, p.larguraAgenciaHeader);
    id.cedente = campo(h, p.cedenteHeader, p.larguraCedenteHeader);
    for (int i = 1; i < linhas.size(); ++i) {
        const QString &d = linhas[i];
        if (!d.startsWith(QLatin1Char('1')))
            continue;
        const int linha = i + 1;
        ConferirDetalheDoArquivo(linha, "agência", id.agencia, campo(d, p.agencia, p.larguraAgencia));
        ConferirDetalheDoArquivo(linha, "conta", id.conta, campo(d, p.conta, p.larguraConta));
        ConferirDetalheDoArquivo(linha, "cedente", id.cedente, campo(d, p.cedente, p.larguraCedente));
    }
}
} // namespace

QStringList LinhasRemessaKit(Connection &c, int empresa, const BoletoArquivo &boleto,
                             const std::vector<ParcelaRemessa> &parcelas, TLayoutArquivo layout, int sequencia,
                             const QDateTime &agora)
{
    const QString banco = CodigoBancoKit(boleto.banco);
    if (!BancoGeraRemessa(banco))
        throw ArquivoBancoRecusado(
            QStringLiteral("A geração de arquivo remessa não está disponível para o banco %1").arg(banco));
    TgbCobranca cobranca;
    cobranca.LayoutArquivo = layout;
    cobranca.TipoMovimento = tmRemessa;
    cobranca.NumeroArquivo = sequencia;
    cobranca.DataArquivo = agora;
    montarTitulos(c, empresa, boleto, parcelas, cobranca);
    if (!cobranca.Titulos.Count())
        throw ArquivoBancoRecusado(QStringLiteral("Não há títulos para gerar remessa"));
    QStringList linhas;
    const bool gerou = comMensagemDoKit([&] { return GerarRemessaBanco(banco, cobranca, linhas); });
    if (!gerou || linhas.isEmpty())
        throw ArquivoBancoRecusado(
            QStringLiteral("O banco %1 não gera arquivo remessa no layout %2.")
                .arg(banco, layout == laCNAB240 ? QStringLiteral("CNAB 240") : QStringLiteral("CNAB 400")));
    // every record of a file has the layout's width
    const int largura = int(linhas.front().size());
    for (const QString &l : linhas)
        if ((largura != 240 && largura != 400) || l.size() != largura)
            throw ArquivoBancoRecusado(
                QStringLiteral("O arquivo remessa do banco %1 tem um registro de %2 posições: nada foi gravado.")
                    .arg(banco)
                    .arg(l.size()));
    return linhas;
}

void EscreverRemessaKit(RegistroFixo::ArquivoSaida &arquivo, Connection &c, int empresa, const BoletoArquivo &boleto,
                        const std::vector<ParcelaRemessa> &parcelas, TLayoutArquivo layout, int sequencia,
                        const QDateTime &agora)
{
    if (boleto.banco == 756) {
        if (parcelas.empty())
            throw ArquivoBancoRecusado(QStringLiteral("Não há títulos para gerar remessa"));
        EscreverRemessaSicoob(arquivo, LerEmpresaArquivo(c, empresa), boleto, parcelas,
                              layout == laCNAB240 ? LeiauteRemessa::Cnab240 : LeiauteRemessa::Cnab400, sequencia,
                              agora.date(), agora.time());
        return;
    }
    for (const QString &l : LinhasRemessaKit(c, empresa, boleto, parcelas, layout, sequencia, agora))
        arquivo.gravar(l);
}

RemessaGravada GravarRemessaKit(Connection &c, int empresa, const BoletoArquivo &boleto,
                                const std::vector<ParcelaRemessa> &parcelas, TLayoutArquivo layout,
                                const QString &pasta, const std::function<QString(int sequencia)> &nome,
                                const QDateTime &agora)
{
    return GravarRemessa(c, empresa, boleto.codigo, pasta, nome, 0,
                         [&](RegistroFixo::ArquivoSaida &arquivo, int sequencia) {
                             EscreverRemessaKit(arquivo, c, empresa, boleto, parcelas, layout, sequencia, agora);
                         },
                         parcelas);
}

QString FaturaDoNossoNumeroReal(const QString &nossoNumero, const QString &convenio)
{
    const auto digitos = [](const QString &t) {
        for (QChar ch : t)
            if (!ch.isDigit() || ch.unicode() > 127)
                return false;
        return true;
    };
    const auto semZerosAEsquerda = [](const QString &t) {
        qsizetype i = 0;
        while (i < t.size() && t[i] == QLatin1Char('0'))
            ++i;
        return t.mid(i);
    };
    const QString n = nossoNumero.trimmed();
    const QString c = convenio.trimmed();
    // an agreement of 7 makes a number of 17 digits, which the slip's 15 do not hold
    if (n.isEmpty() || !digitos(n) || !digitos(c) || c.size() >= 7)
        return QString();
    const QString numero = semZerosAEsquerda(n);
    const QString acordo = semZerosAEsquerda(c);
    if (!numero.startsWith(acordo))
        return QString();
    const QString resto = numero.mid(acordo.size());
    if (!acordo.isEmpty() && resto.size() < 4)
        return QString();
    return semZerosAEsquerda(resto);
}

LeituraRetornoKit LerRetornoKit(const BoletoArquivo &boleto, const QStringList &linhas, const QDate &semDataCredito)
{
    const QString banco = CodigoBancoKit(boleto.banco);
    if (!BancoLeRetorno(banco))
        throw ArquivoBancoRecusado(
            QStringLiteral("O processamento de arquivo retorno não está disponível para o banco %1").arg(banco));
    TgbCobranca cobranca;
    cobranca.NomeArquivo = QStringLiteral("O arquivo");
    comMensagemDoKit([&] { return LerRetornoBanco(banco, cobranca, linhas); });

    LeituraRetornoKit r;
    r.identificacao.banco = boleto.banco; // the kit's reader checked the header's bank
    const std::vector<int> linhaDoTitulo = linhasDosTitulos(cobranca, linhas);
    const bool cnab400 = cobranca.LayoutArquivo != laCNAB240 && !linhas.isEmpty() && linhas.first().size() >= 400;
    const Identidade400 *identidade = nullptr;
    for (const Identidade400 &p : kIdentidades400)
        if (cnab400 && p.banco == boleto.banco)
            identidade = &p;
    if (identidade)
        identidade400(*identidade, linhas, r.identificacao);
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TgbTitulo &k = cobranca.Titulos.Items(i);
        // the other banks' files: every title of the first title's agency
        if (!identidade)
            ConferirDetalheDoArquivo(linhaDoTitulo[size_t(i)], "agência", r.identificacao.agencia,
                                     k.Cedente.ContaBancaria.CodigoAgencia);
        TituloRetorno t;
        t.linha = linhaDoTitulo[size_t(i)];
        t.chave = k.SeuNumero.trimmed().isEmpty() ? k.NumeroDocumento.trimmed() : k.SeuNumero.trimmed();
        // Caixa's nosso número (SIGCB: the modality 14 or 24 and the
        // sequence) carries the instalment
        if (boleto.banco == 104) {
            const QString nosso = k.NossoNumero.trimmed();
            if (nosso.size() == 17 && (nosso.startsWith(QLatin1String("14")) || nosso.startsWith(QLatin1String("24")))) {
                const QString fatura = sigcb::FaturaDoNossoNumeroCaixa(nosso.mid(2));
                if (!fatura.isEmpty() && fatura != QLatin1String("0"))
                    t.chave = fatura;
            }
        }
        // Banco Real's return gives back no number of the firm's
        if (boleto.banco == 275)
            t.chave = FaturaDoNossoNumeroReal(k.NossoNumero, boleto.convenio);
        t.ocorrencia = k.OcorrenciaOriginal.trimmed();
        t.descricaoOcorrencia = k.DescricaoOcorrenciaOriginal.trimmed();
        // a reader that leaves the kind of the occurrence to its caller
        // (Banestes, Banco Real, Mercantil) sends the standard CNAB 400 codes
        TTipoOcorrencia tipo = k.TipoOcorrencia;
        if (tipo == toRemessaRegistrar && !t.ocorrencia.isEmpty()) {
            bool numero = false;
            const int codigo = t.ocorrencia.toInt(&numero);
            if (numero)
                tipo = familia400::TipoOcorrenciaDoCodigo(codigo);
        }
        t.pagamento = OcorrenciaDeLiquidacao(tipo);
        // what the payer paid, never the title's face value
        DefinirPagamento(t, k.ValorPago, k.ValorMoraJuros, k.ValorDesconto + k.ValorAbatimento, k.ValorDespesaCobranca);
        t.valorTitulo = k.ValorDocumento;
        t.dataCredito = k.DataCredito.isValid() ? k.DataCredito : semDataCredito;
        r.titulos.push_back(std::move(t));
        r.identificacoes << k.NossoNumero.trimmed();
    }
    return r;
}
