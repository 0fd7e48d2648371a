#include "banking/slipkit/bankfiles/cnab240_kit.h"

#include "banking/slipkit/bankfiles/kit_files.h"

using namespace registros_kit;

namespace cnab240_kit {
namespace {

QString comando240(const TgbTitulo &t)
{
    switch (t.TipoOcorrencia) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaConcederDesconto: return QStringLiteral("07");
    case toRemessaCancelarDesconto: return QStringLiteral("08");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaDispensarJuros:
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("31");
    default:
        throw ErroBoleto(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                             .arg(t.NossoNumero, t.SeuNumero));
    }
}

// the whole days from the due date to a later date; 0 when it is not later
qint64 diasApos(const TgbTitulo &t, const QDate &d)
{
    if (!d.isValid() || !t.DataVencimento.isValid() || d <= t.DataVencimento)
        return 0;
    return t.DataVencimento.daysTo(d);
}

void naoPertence(const Banco240 &b, const TgbTitulo &t)
{
    if (FormatarCampo(t.Cedente.ContaBancaria.Banco.Codigo(), 3, false, QLatin1Char('0')) != QLatin1String(b.codigo))
        throw ErroBoleto(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                             .arg(t.NossoNumero, QString::fromLatin1(b.codigo), b.nome));
}

} // namespace

QString Inscricao240(TTipoInscricao t, const char *outro)
{
    return t == tiPessoaFisica ? QStringLiteral("1") : t == tiPessoaJuridica ? QStringLiteral("2") : QString::fromLatin1(outro);
}

QString Emissao240(const TgbTitulo &t)
{
    switch (t.EmissaoBoleto) {
    case ebBancoEmite: return QStringLiteral("11");
    case ebClienteEmite: return QStringLiteral("22");
    case ebBancoReemite: return QStringLiteral("41");
    case ebBancoNaoReemite: return QStringLiteral("52");
    }
    throw ErroBoleto(QStringLiteral("Identificação inválida de emissão de boleto em remessa - Nosso número: %1 / Seu número: %2")
                         .arg(t.NossoNumero, t.SeuNumero));
}

QString Especie240(TEspecieDocumento e, const char *apolice)
{
    switch (e) {
    case edCheque: return QStringLiteral("01");
    case edDuplicataMercantil: return QStringLiteral("02");
    case edDuplicataMercantialIndicacao: return QStringLiteral("03");
    case edDuplicataRural: return QStringLiteral("06");
    case edDuplicataServico: return QStringLiteral("04");
    case edDuplicataServicoIndicacao: return QStringLiteral("05");
    case edFatura: return QStringLiteral("18");
    case edLetraCambio: return QStringLiteral("07");
    case edMensalidadeEscolar: return QStringLiteral("21");
    case edNotaCreditoComercial: return QStringLiteral("08");
    case edNotaCreditoExportacao: return QStringLiteral("09");
    case edNotaCreditoIndustrial: return QStringLiteral("10");
    case edNotaCreditoRural: return QStringLiteral("11");
    case edNotaDebito: return QStringLiteral("19");
    case edNotaPromissoria: return QStringLiteral("12");
    case edNotaPromissoriaRural: return QStringLiteral("13");
    case edNotaSeguro: return QStringLiteral("16");
    case edParcelaConsorcio: return QStringLiteral("22");
    case edRecibo: return QStringLiteral("17");
    case edTriplicataMercantil: return QStringLiteral("14");
    case edTriplicataServico: return QStringLiteral("15");
    case edApoliceSeguro: return QString::fromLatin1(apolice);
    default: return QStringLiteral("99");
    }
}

void Emissao240(Linha &p, const TgbTitulo &t)
{
    const QString e = Emissao240(t);
    p.set("emissao_boleto", e.left(1)).set("distribuicao", e.mid(1, 1));
}

void EscreverRemessa240(const Banco240 &b, const TgbCobranca &cobranca, QStringList &linhas)
{
    linhas.clear();
    const int n = cobranca.Titulos.Count();
    if (n == 0)
        throw ErroBoleto(QStringLiteral("Não há títulos para gerar remessa"));
    const TgbTitulo &t0 = cobranca.Titulos.Items(0);
    naoPertence(b, t0);
    const QString banco = QString::fromLatin1(b.codigo);
    const cnab240::Leiaute240 &leiaute = cnab240::Remessa(b.leiaute);
    const Registro &segmentoP = *leiaute.segmentoP;
    const Registro &segmentoQ = *leiaute.segmentoQ;
    Decimal total;
    int sequencia = 0;
    comoFalhaDoKit([&] {
        linhas << b.cabecalhos(leiaute, t0, cobranca);
        for (int i = 0; i < n; ++i) {
            const TgbTitulo &t = cobranca.Titulos.Items(i);
            naoPertence(b, t);
            const QString comando = comando240(t);
            Linha p = segmentoP.nova();
            numero(p, "banco", banco);
            numero(p, "sequencia", ++sequencia);
            p.set("movimento", comando);
            b.inicioP(p, t);
            p.set("vencimento", t.DataVencimento);
            p.set("valor_titulo", t.ValorDocumento);
            total += t.ValorDocumento;
            p.set("digito_agencia_cobradora", QString::fromLatin1(b.digitoCobradora));
            p.set("especie", b.especie(t.EspecieDocumento));
            p.set("aceite", arquivos_kit::CodigoAceite(t.AceiteDocumento));
            p.set("data_emissao", t.DataDocumento);
            const bool juros = t.ValorMoraJuros > Decimal();
            p.set("codigo_juros", juros ? QStringLiteral("1") : QString::fromLatin1(b.semJuros));
            p.set("data_juros", juros ? t.DataMoraJuros : QDate());
            p.set("juros", juros ? t.ValorMoraJuros : Decimal());
            const bool desconto = t.ValorDesconto > Decimal();
            p.set("codigo_desconto", desconto ? QStringLiteral("1") : QStringLiteral("0"));
            // a title without a discount has no discount date either
            const QDate ateOVencimento = b.descontoNoVencimento ? t.DataVencimento : QDate();
            p.set("data_desconto",
                  !desconto ? QDate() : t.DataDesconto.isValid() ? t.DataDesconto : ateOVencimento);
            p.set("desconto", desconto ? t.ValorDesconto : Decimal());
            p.set("iof", t.ValorIOF);
            p.set("abatimento", t.ValorAbatimento);
            texto(p, "uso_empresa", t.SeuNumero);
            const qint64 protesto = diasApos(t, t.DataProtesto);
            p.set("codigo_protesto", protesto > 0 ? QStringLiteral("1") : QStringLiteral("3"));
            numero(p, "dias_protesto", protesto);
            const qint64 baixa = diasApos(t, t.DataBaixa);
            p.set("codigo_baixa", baixa > 0 ? QStringLiteral("1") : QStringLiteral("2"));
            numero(p, "dias_baixa", baixa);
            texto(p, "contrato", QString());
            p.set("uso_livre", QString());
            linhas << segmentoP.escrever(p);

            const TgbEndereco &e = t.Sacado.Endereco;
            const QString cep = CepSacado(e);
            Linha q = segmentoQ.nova();
            numero(q, "banco", banco);
            numero(q, "sequencia", ++sequencia);
            q.set("movimento", comando);
            q.set("tipo_inscricao", Inscricao240(t.Sacado.TipoInscricao, "9"));
            numero(q, "inscricao", t.Sacado.NumeroCPFCGC);
            texto(q, "nome", t.Sacado.Nome);
            texto(q, "endereco", EnderecoSacado(e, q, "endereco"));
            texto(q, "bairro", e.Bairro);
            const int prefixoCep = cnab240::Largura(segmentoQ, "cep");
            q.setComoEsta("cep", cep.left(prefixoCep)).setComoEsta("sufixo_cep", cep.mid(prefixoCep));
            texto(q, "cidade", e.Cidade);
            direita(q, "uf", e.Estado());
            texto(q, "banco_correspondente", QString());
            q.set("reservado_2", QString());
            linhas << segmentoQ.escrever(q);
            if (b.segmentoR) {
                // the fine in per cent, from the day after the due date
                Linha r = leiaute.segmentoR->nova();
                numero(r, "banco", banco);
                numero(r, "sequencia", ++sequencia);
                r.set("movimento", comando);
                if (t.PercentualMulta > Decimal())
                    r.set("codigo_multa", QStringLiteral("2"))
                        .set("data_multa", t.DataVencimento.addDays(1))
                        .set("multa", t.PercentualMulta.round(2));
                linhas << leiaute.segmentoR->escrever(r);
            }
        }
        Linha lote = leiaute.trailerLote.nova();
        numero(lote, "banco", banco);
        numero(lote, "quantidade_registros", linhas.size());
        lote.set("quantidade_titulos", (long long)n).set("valor_total", total);
        linhas << leiaute.trailerLote.escrever(lote);
        Linha arquivo = leiaute.trailer.nova();
        numero(arquivo, "banco", banco);
        numero(arquivo, "quantidade_registros", linhas.size() + 1);
        texto(arquivo, "quantidade_contas", QString());
        linhas << leiaute.trailer.escrever(arquivo);
        return 0;
    });
}

} // namespace cnab240_kit
