/*
 * Writes and reads Bradesco's CNAB 400 files for the slip kit. For a remittance it fills a
 * Remessa400 with functions for the header, a detail and the trailer, and the shared
 * EscreverRemessa400 calls them over the titles. For a return it checks the header, then turns
 * each type 1 line into a title in cobranca.Titulos, with the occurrence translated to the kit's
 * own type and the reason added when it is a refusal. The record layouts come from TBradesco, and
 * the 240 layout is refused in both directions.
 */
#include "banking/slipkit/bankfiles/bradesco_kit.h"

#include "banking/layouts/bank_layouts.h"
#include "banking/slipkit/bankfiles/bradesco_records400.h"
#include "banking/slipkit/bankfiles/return_texts.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/bankfiles/kit_records.h"

using namespace arquivos_kit;
using namespace registros_kit;

namespace arquivos_bradesco {
namespace {

// Kept as text, because it is handed on as text to the header check, to the remittance and to each
// title's bank.
const QString kCodigo = QStringLiteral("237");
const QString kNome = QStringLiteral("BRADESCO");

// Translates the bank's occurrence number into the kit's type. A number that is not listed becomes
// toRetornoOutrasOcorrencias, so an unknown occurrence does not stop the reading. The numbers that
// end in one of the two refusals (3, 24, 99 and 27, 30, 32) also make LerRetornoCNAB400 look up a
// reason.
TTipoOcorrencia ocorrencia(int codigo)
{
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3:
    case 24:
    case 99: return toRetornoRegistroRecusado;
    case 6: return toRetornoLiquidado;
    case 9:
    case 10: return toRetornoBaixado;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 15: return toRetornoLiquidadoEmCartorio;
    case 17: return toRetornoLiquidadoSemRegistro;
    case 18: return toRetornoAcertoDepositaria;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 21: return toRetornoDadosAlterados;
    case 23: return toRetornoEncaminhadoACartorio;
    case 27:
    case 30:
    case 32: return toRetornoComandoRecusado;
    case 28: return toRetornoDebitoTarifas;
    case 33: return toRetornoRecebimentoInstrucaoAlterarDados;
    case 34: return toRetornoRetiradoDeCartorio;
    default: return toRetornoOutrasOcorrencias;
    }
}

bool GerarRemessaCNAB400(TgbCobranca &cobranca, QStringList &linhas)
{
    // The functions stored in r may hold references to cobranca, because r is used and dropped
    // within this call.
    Remessa400 r;
    r.codigo = kCodigo;
    r.nome = kNome;
    r.cabecalho = [&](const TgbTitulo &t0) {
        // the header of the program's own remittance; the company's field
        // (27-46) holds zeros, the wallet, the agency, the account and its digit
        const Registro &registro = TBradesco::CNAB400_REMESSA_HEADER();
        Linha l = registro.nova();
        const TgbContaBancaria &c = t0.Cedente.ContaBancaria;
        // The pieces must fill the field exactly: 3 zeros, 4 for the wallet, 5 for the agency, 7
        // for the account and 1 for its digit make 20, the length of positions 27 to 46. A change
        // to one width would shift the rest.
        l.setComoEsta("codigo_empresa", QStringLiteral("000") + FormatarCampo(t0.Carteira, 4, false, QLatin1Char('0')) +
                                            FormatarCampo(c.CodigoAgencia, 5, false, QLatin1Char('0')) +
                                            FormatarCampo(c.NumeroConta, 7, false, QLatin1Char('0')) +
                                            FormatarCampo(c.DigitoConta, 1, true, QLatin1Char(' ')));
        texto(l, "nome_empresa", t0.Cedente.Nome);
        numero(l, "banco", c.Banco.Codigo());
        l.set("data_gravacao", cobranca.DataArquivo.date());
        numero(l, "sequencia_remessa", cobranca.NumeroArquivo);
        numero(l, "sequencial", 1);
        return registro.escrever(l);
    };
    r.detalhe = [](const TgbTitulo &t, int sequencia) {
        // the detail of the program's own remittance, with the kit's values
        const Registro &registro = TBradesco::CNAB400_REMESSA_T01();
        Linha l = registro.nova();
        const TgbContaBancaria &c = t.Cedente.ContaBancaria;
        const TgbEndereco &e = t.Sacado.Endereco;
        // The postal code is held as one text and split over two fields further down. The split
        // point is the width of the field "cep" in the layout: with a width of 5, eight digits are
        // divided into the first five and the last three.
        const QString cep = CepSacado(e);
        // The layout's constants are those of the program's own remittance, so the kit's values
        // are set over them one by one, the zero and blank ones included. The wallet is a zero and
        // three positions here, four in all.
        l.set("digito_agencia_debito", QStringLiteral("0"))
            .set("digito_conta_debito", QStringLiteral("0"))
            .setComoEsta("carteira_empresa", QStringLiteral("0") + FormatarCampo(t.Carteira, 3, false, QLatin1Char('0')))
            .set("campo_multa", QStringLiteral("0"))
            .set("percentual_multa", Decimal())
            .set("emissao_boleto", QStringLiteral("1"))
            .set("debito_automatico", QStringLiteral("N"))
            .set("aviso_debito", QStringLiteral("2"))
            .set("vencimento", t.DataVencimento)
            .set("valor", t.ValorDocumento)
            .set("especie", QStringLiteral("05"))
            .set("emissao", t.DataDocumento)
            .set("instrucao1", QString())
            .set("instrucao2", QString())
            .set("juros_dia", t.ValorMoraJuros)
            .set("data_desconto", t.DataDesconto)
            .set("valor_desconto", t.ValorDesconto)
            .set("tipo_inscricao_pagador", CodigoInscricao400(t.Sacado.TipoInscricao))
            .setComoEsta("cep", cep.left(largura(l, "cep")))
            .setComoEsta("sufixo_cep", cep.mid(largura(l, "cep")));
        numero(l, "agencia_empresa", c.CodigoAgencia);
        numero(l, "conta_empresa", c.NumeroConta);
        texto(l, "digito_conta_empresa", c.DigitoConta);
        // The firm's number goes into this field and into numero_documento below. In a return it
        // is this field that LerRetornoCNAB400 reads, into NumeroDocumento.
        texto(l, "controle_participante", t.SeuNumero);
        numero(l, "banco_debito", c.Banco.Codigo());
        numero(l, "nosso_numero", t.NossoNumero);
        numero(l, "digito_nosso_numero", t.CalcularDigitoNossoNumero());
        texto(l, "numero_documento", t.SeuNumero);
        numero(l, "banco_cobranca", c.Banco.Codigo());
        numero(l, "inscricao_pagador", t.Sacado.NumeroCPFCGC);
        texto(l, "nome_pagador", t.Sacado.Nome);
        // The record has one field for the address, so the six parts are joined with blanks in
        // this order.
        texto(l, "endereco_pagador",
              QStringList{e.Rua, e.Numero, e.Complemento, e.Bairro, e.Cidade, e.Estado()}.join(QLatin1Char(' ')));
        texto(l, "mensagem2", instrucoes(t));
        numero(l, "sequencial", sequencia);
        return registro.escrever(l);
    };
    // The trailer needs only the count of titles, so the total amount passed along is ignored.
    r.trailer = [](int titulos, const Decimal &) { return TrailerSimples400(titulos); };
    EscreverRemessa400(r, cobranca, linhas);
    return true;
}

bool LerRetornoCNAB400(TgbCobranca &cobranca, const QStringList &linhas)
{
    // The list is emptied before anything can fail, so a refused file does not leave the titles of
    // an earlier one behind. If a later line fails, the titles of the lines before it are still in
    // the list.
    cobranca.Titulos.Clear();
    if (linhas.isEmpty())
        FalhaRetornoVazio();
    const QString &cab = linhas.first();
    // The header is checked for this bank before its fields are read.
    ConferirCabecalho400(cab, cobranca, kCodigo, kNome);
    // the tables of the program's own return
    const Linha h = TBradesco::CNAB400_RETORNO_HEADER().ler(cab);
    const QString nomeCedente = h.texto("nome_empresa");
    NaLinhaDoRetorno(0, [&] { cobranca.NumeroArquivo = InteiroOuZeroDoCampo(h.texto("aviso_bancario")); });
    // every detail line, the last one included
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        // The record type is cut from the raw line before the line is parsed. Other types, the
        // trailer among them, are passed over, which is why the loop can run to the last line.
        if (LeiauteBancario::Trecho(TBradesco::CNAB400_RETORNO_T01(), "tipo_registro", linhas.at(i)) != QLatin1String("1"))
            continue;
        TgbTitulo t;
        try {
            const Linha d = TBradesco::CNAB400_RETORNO_T01().ler(linhas.at(i));
            TgbContaBancaria &c = t.Cedente.ContaBancaria;
            c.Banco.setCodigo(kCodigo);
            t.Cedente.Nome = nomeCedente;
            const QString tipo = d.bruto("tipo_inscricao_empresa");
            // Only "01" and "02" name a person or a firm. Blanks and other values become tiOutro
            // and are not an error.
            t.Cedente.TipoInscricao = tipo == QLatin1String("01")   ? tiPessoaFisica
                                      : tipo == QLatin1String("02") ? tiPessoaJuridica
                                                                    : tiOutro;
            t.Cedente.NumeroCPFCGC = d.bruto("inscricao_empresa");
            t.OcorrenciaOriginal = d.bruto("ocorrencia");
            t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
            t.TipoOcorrencia = ocorrencia(InteiroDoCampo(t.OcorrenciaOriginal));
            // The field may carry more than one reason, and only its first two characters are
            // looked up: "0512" gives the text of 05.
            if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado)
                t.MotivoRejeicaoComando = TextoRejeicao(d.bruto("motivos_rejeicao").left(2));
            t.Carteira = d.bruto("carteira_empresa");
            c.CodigoAgencia = d.bruto("agencia_empresa");
            c.NumeroConta = d.bruto("conta_empresa");
            c.DigitoConta = d.bruto("digito_conta_empresa");
            t.NumeroDocumento = d.bruto("controle_participante");
            t.NossoNumero = d.bruto("nosso_numero");
            t.DataOcorrencia = DataDoCampo6(d.bruto("data_ocorrencia"));
            t.ValorDocumento = d.valor("valor_titulo");
            t.ValorDespesaCobranca = d.valor("despesas_cobranca");
            t.ValorOutrasDespesas = d.valor("outras_despesas");
            t.ValorIOF = d.valor("iof");
            t.ValorAbatimento = d.valor("abatimento");
            t.ValorDesconto = d.valor("desconto");
            t.ValorMoraJuros = d.valor("juros_mora");
            t.ValorPago = d.valor("valor_pago");
            t.ValorOutrosCreditos = d.valor("outros_creditos");
            t.DataCredito = d.data("data_credito");
        } catch (const RegistroFixo::CampoInvalido &e) {
            throw ErroConversao(QStringLiteral("Linha %1 do retorno: %2").arg(i + 1).arg(e.motivo()));
        }
        // The title joins the list only after its whole record has been read, so a line that fails
        // leaves no half-filled title.
        cobranca.Titulos.Add(t);
    }
    return true;
}

} // namespace

bool GerarRemessa(TgbCobranca &cobranca, QStringList &linhas)
{
    // The 240 layout gets a message of its own, and whatever else is not 400 falls to the check
    // below. Both come before the first line is produced, so a refusal leaves linhas as it was.
    if (cobranca.LayoutArquivo == laCNAB240)
        throw ErroBoleto(QStringLiteral("A geração de arquivo de remessa para o %1 não está está disponível para o layout laCNAB240")
                             .arg(kNome));
    if (cobranca.LayoutArquivo != laCNAB400)
        throw ErroBoleto(QStringLiteral("Layout de arquivo inválido. Diferente de laCNAB400"));
    return GerarRemessaCNAB400(cobranca, linhas);
}

bool LerRetorno(TgbCobranca &cobranca, const QStringList &linhas)
{
    // The layout follows from the size of the lines and not from cobranca.LayoutArquivo. The
    // second function stands in the place of a 240 reader and only throws. Its return type is
    // spelled out because a body without a return would otherwise be taken as void.
    return LerRetornoPorTamanho(cobranca, linhas, LerRetornoCNAB400, [](TgbCobranca &, const QStringList &) -> bool {
        throw ErroBoleto(QStringLiteral("A leitura de arquivo de retorno para o %1 não está está disponível para o layout laCNAB240")
                             .arg(kNome));
    });
}

// Answers the bank's own wording for an occurrence, beside the coarser type that ocorrencia gives.
QString VerificaOcorrenciaOriginal(const QString &codigo) { return TextoDoCodigo(TabelaOcorrencias400(237), codigo); }

QString TextoRejeicao(const QString &codigo)
{
    const QString texto = TextoDoCodigo(TabelaRejeicoes400(237), codigo);
    // An unlisted code is kept at the front of the text, so the user can still look it up with the
    // bank.
    return texto.isEmpty() ? codigo + QStringLiteral(" - Outros motivos") : texto;
}

} // namespace arquivos_bradesco
