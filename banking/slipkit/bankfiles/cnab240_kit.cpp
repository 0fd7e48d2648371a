#include "banking/slipkit/bankfiles/cnab240_kit.h"

#include "banking/slipkit/bankfiles/kit_files.h"

#include <map>
#include <string>

using namespace registros_kit;

namespace cnab240_kit {
namespace {

constexpr int k240 = 240;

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

struct Registros {
    Registro q, trailerLote, trailerArquivo;
};

const Registros &registros(const char *banco)
{
    static std::map<std::string, Registros> feitos;
    if (auto it = feitos.find(banco); it != feitos.end())
        return it->second;
    Registros r{
        registro("segmento Q",
                 {constante("BANCO", 1, 3, banco), constante("LOTE", 4, 7, "0001"), constante("TIPO", 8, 8, "3"),
                  campo("SEQUENCIA", 9, 13), constante("SEGMENTO", 14, 14, "Q"), branco("B1", 15, 15),
                  campo("COMANDO", 16, 17), campo("TIPO_INSCRICAO", 18, 18), campo("INSCRICAO_SACADO", 19, 33),
                  campo("NOME_SACADO", 34, 73), campo("ENDERECO", 74, 113), campo("BAIRRO", 114, 128),
                  campo("CEP", 129, 136), campo("CIDADE", 137, 151), campo("UF", 152, 153), zero("Z1", 154, 169),
                  branco("B2", 170, 240)},
                 k240),
        registro("trailer do lote",
                 {constante("BANCO", 1, 3, banco), constante("LOTE", 4, 7, "0001"), constante("TIPO", 8, 8, "5"),
                  branco("B1", 9, 17), campo("REGISTROS", 18, 23), zero("Z1", 24, 46), branco("B2", 47, 69),
                  zero("Z2", 70, 92), branco("B3", 93, 240)},
                 k240),
        registro("trailer do arquivo",
                 {constante("BANCO", 1, 3, banco), constante("LOTE", 4, 7, "9999"), constante("TIPO", 8, 8, "9"),
                  branco("B1", 9, 17), constante("LOTES", 18, 23, "000001"), campo("REGISTROS", 24, 29),
                  branco("B2", 30, 240)},
                 k240),
    };
    return feitos.emplace(banco, std::move(r)).first->second;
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

Registro SegmentoP(const char *banco, std::vector<F> inicio, const char *c106)
{
    std::vector<F> f = {constante("BANCO", 1, 3, banco), constante("LOTE", 4, 7, "0001"), constante("TIPO", 8, 8, "3"),
                        campo("SEQUENCIA", 9, 13), constante("SEGMENTO", 14, 14, "P"), branco("B1", 15, 15),
                        campo("COMANDO", 16, 17)};
    f.insert(f.end(), inicio.begin(), inicio.end());
    f.insert(f.end(),
             {data("VENCIMENTO", 78, 85), valor("VALOR", 86, 100), zero("AGENCIA_COBRADORA", 101, 105),
              constante("C106", 106, 106, c106), campo("ESPECIE", 107, 108), campo("ACEITE", 109, 109),
              data("EMISSAO", 110, 117), campo("CODIGO_JUROS", 118, 118), data("DATA_JUROS", 119, 126),
              valor("JUROS", 127, 141), campo("CODIGO_DESCONTO", 142, 142), data("DATA_DESCONTO", 143, 150),
              valor("DESCONTO", 151, 165), valor("IOF", 166, 180), valor("ABATIMENTO", 181, 195),
              campo("USO_EMPRESA", 196, 220), campo("CODIGO_PROTESTO", 221, 221), campo("DIAS_PROTESTO", 222, 223),
              campo("CODIGO_BAIXA", 224, 224), campo("DIAS_BAIXA", 225, 227), constante("MOEDA", 228, 229, "09"),
              branco("B4", 230, 240)});
    return registro("segmento P", f, k240);
}

void EscreverRemessa240(const Banco240 &b, const TgbCobranca &cobranca, QStringList &linhas)
{
    linhas.clear();
    const int n = cobranca.Titulos.Count();
    if (n == 0)
        throw ErroBoleto(QStringLiteral("Não há títulos para gerar remessa"));
    const TgbTitulo &t0 = cobranca.Titulos.Items(0);
    naoPertence(b, t0);
    const Registros &r = registros(b.codigo);
    comoFalhaDoKit([&] {
        linhas << b.cabecalhos(t0, cobranca);
        for (int i = 0; i < n; ++i) {
            const TgbTitulo &t = cobranca.Titulos.Items(i);
            naoPertence(b, t);
            const QString comando = comando240(t);
            Linha p = b.segmentoP->nova();
            numero(p, "SEQUENCIA", 2 * i + 1);
            p.set("COMANDO", comando);
            b.inicioP(p, t);
            p.set("VENCIMENTO", t.DataVencimento);
            p.set("VALOR", t.ValorDocumento);
            p.set("ESPECIE", b.especie(t.EspecieDocumento));
            p.set("ACEITE", arquivos_kit::CodigoAceite(t.AceiteDocumento));
            p.set("EMISSAO", t.DataDocumento);
            const bool juros = t.ValorMoraJuros > Decimal();
            p.set("CODIGO_JUROS", juros ? QStringLiteral("1") : QString::fromLatin1(b.semJuros));
            p.set("DATA_JUROS", juros ? t.DataMoraJuros : QDate());
            p.set("JUROS", juros ? t.ValorMoraJuros : Decimal());
            const bool desconto = t.ValorDesconto > Decimal();
            p.set("CODIGO_DESCONTO", desconto ? QStringLiteral("1") : QStringLiteral("0"));
            const QDate semData = b.descontoNoVencimento ? t.DataVencimento : QDate();
            p.set("DATA_DESCONTO", desconto && t.DataDesconto.isValid() ? t.DataDesconto : semData);
            p.set("DESCONTO", desconto ? t.ValorDesconto : Decimal());
            p.set("IOF", t.ValorIOF);
            p.set("ABATIMENTO", t.ValorAbatimento);
            texto(p, "USO_EMPRESA", t.SeuNumero);
            const qint64 protesto = diasApos(t, t.DataProtesto);
            p.set("CODIGO_PROTESTO", protesto > 0 ? QStringLiteral("1") : QStringLiteral("3"));
            numero(p, "DIAS_PROTESTO", protesto);
            const qint64 baixa = diasApos(t, t.DataBaixa);
            p.set("CODIGO_BAIXA", baixa > 0 ? QStringLiteral("1") : QStringLiteral("2"));
            numero(p, "DIAS_BAIXA", baixa);
            linhas << b.segmentoP->escrever(p);

            Linha q = r.q.nova();
            numero(q, "SEQUENCIA", 2 * i + 2);
            q.set("COMANDO", comando);
            q.set("TIPO_INSCRICAO", Inscricao240(t.Sacado.TipoInscricao, "9"));
            EscreverSacado(q, t);
            linhas << r.q.escrever(q);
        }
        Linha lote = r.trailerLote.nova();
        numero(lote, "REGISTROS", linhas.size());
        linhas << r.trailerLote.escrever(lote);
        Linha arquivo = r.trailerArquivo.nova();
        numero(arquivo, "REGISTROS", linhas.size() + 1);
        linhas << r.trailerArquivo.escrever(arquivo);
        return 0;
    });
}

} // namespace cnab240_kit
