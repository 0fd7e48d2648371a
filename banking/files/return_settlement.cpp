#include "return_settlement.h"

#include "remittance_common.h"

#include "cash/settlement_common.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "receivables/settlement_data.h" // LerPlanosEmpresaBaixa
#include "receivables/settlement_module.h"
#include "receivables/settlement_rules.h"

#include <stdexcept>

namespace
{

QString semZeros(const QString &texto)
{
    QString t = texto.trimmed();
    while (t.size() > 1 && t.front() == QLatin1Char('0'))
        t.remove(0, 1);
    return t;
}

// the instalment number of a return record: digits only (leading zeros
// and blanks allowed), 0 when it is not one
int faturaDaChave(const QString &chave)
{
    const QString t = semZeros(chave);
    if (t.isEmpty() || t.size() > 9)
        return 0;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return 0;
    return t.toInt();
}

// what the settlement of a title needs of its instalment, of the company
struct Parcela {
    bool existe = false;
    QDate emissao, vencimento;
    int pedido = 0, notaFiscal = 0, planoTitulo = 0, planoCliente = 0;
    QString titulo, razao, parcela;
    Decimal valor, recebido;
};

// one prepared statement for every title of the file
Parcela lerParcela(Connection &c, int empresa, int fatura)
{
    Query &q = c.prepared(QStringLiteral(
        "SELECT R.EMISSAO, R.PEDIDO, R.PLANO_CONTAS, R.TITULO, C.RAZAO, C.PLANO_CONTAS AS PLANO_CLIENTE, PA.PARCELA, "
        "F.PARCELAS, PA.VALOR, PA.VALOR_RECEBIDO, PA.VENCIMENTO, (SELECT FIRST 1 NF.NF FROM NF_SAIDA NF WHERE "
        "NF.EMPRESA = R.EMPRESA AND NF.PEDIDO = R.PEDIDO AND R.PEDIDO <> 0 AND NF.CANCELADA <> 'S') AS NF "
        "FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = PA.RECEBER LEFT JOIN CLIENTE C ON C.CLIENTE = "
        "R.CLIENTE LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO WHERE PA.FATURA = :FATURA AND R.EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("FATURA"), fatura);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    Parcela p;
    if (!q.IsEmpty()) {
        const auto v = [&](const char *coluna) { return q.value(QString::fromLatin1(coluna)); };
        p.existe = true;
        p.emissao = dbvalue::toDate(v("EMISSAO"));
        p.vencimento = dbvalue::toDate(v("VENCIMENTO"));
        p.pedido = int(dbvalue::toInt(v("PEDIDO")));
        p.notaFiscal = int(dbvalue::toInt(v("NF")));
        p.planoTitulo = int(dbvalue::toInt(v("PLANO_CONTAS")));
        p.planoCliente = int(dbvalue::toInt(v("PLANO_CLIENTE")));
        p.titulo = dbvalue::toString(v("TITULO")).trimmed();
        p.razao = dbvalue::toString(v("RAZAO")).trimmed();
        p.parcela = QString::number(dbvalue::toInt(v("PARCELA"))) + QLatin1Char('/') +
                    QString::number(dbvalue::toInt(v("PARCELAS")));
        p.valor = dbvalue::toDecimal(v("VALOR"));
        p.recebido = dbvalue::toDecimal(v("VALOR_RECEBIDO"));
    }
    q.Close();
    return p;
}

const char *nomeSituacao(SituacaoRetorno s)
{
    switch (s) {
    case SituacaoRetorno::Baixado:
        return "baixado(s)";
    case SituacaoRetorno::Listado:
        return "a baixar";
    case SituacaoRetorno::Ignorado:
        return "ignorado(s)";
    case SituacaoRetorno::Recusado:
        return "recusado(s)";
    }
    return "";
}

} // namespace

void ConferirCabecalhoRetorno(const BoletoArquivo &boleto, const IdentificacaoRetorno &arquivo)
{
    if (!boleto.existe)
        throw ArquivoBancoRecusado(QStringLiteral("Informe a cobrança (cadastro de boletos) do arquivo !"));
    QStringList diferencas;
    if (arquivo.banco != boleto.banco)
        diferencas << QStringLiteral("banco %1 no arquivo, %2 no cadastro").arg(arquivo.banco).arg(boleto.banco);
    auto comparar = [&](const char *nome, const QString &doArquivo, const QString &doCadastro) {
        if (doArquivo.trimmed().isEmpty())
            return;
        if (semZeros(doArquivo) != semZeros(doCadastro))
            diferencas << QStringLiteral("%1 %2 no arquivo, %3 no cadastro")
                              .arg(QString::fromUtf8(nome), doArquivo.trimmed(),
                                   doCadastro.trimmed().isEmpty() ? QStringLiteral("vazio") : doCadastro.trimmed());
    };
    comparar("agência", arquivo.agencia, boleto.agencia);
    comparar("conta", arquivo.conta, boleto.conta);
    comparar("cedente", arquivo.cedente, boleto.cedente);
    comparar("convênio", arquivo.convenio, boleto.convenio);
    if (!diferencas.isEmpty())
        throw ArquivoBancoRecusado(QStringLiteral("O arquivo não é da cobrança %1 - %2: %3.\nNenhum título foi baixado.")
                                       .arg(boleto.codigo)
                                       .arg(boleto.descricao, diferencas.join(QStringLiteral("; "))));
}

int ResultadoRetorno::quantos(SituacaoRetorno s) const
{
    int n = 0;
    for (const TituloProcessado &t : titulos)
        n += t.situacao == s;
    return n;
}

QString ResultadoRetorno::resumo() const
{
    QStringList partes;
    for (SituacaoRetorno s : {SituacaoRetorno::Baixado, SituacaoRetorno::Listado, SituacaoRetorno::Ignorado,
                              SituacaoRetorno::Recusado}) {
        const int n = quantos(s);
        if (n || s != SituacaoRetorno::Listado)
            partes << QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(nomeSituacao(s)));
    }
    QStringList linhas{partes.join(QStringLiteral(", "))};
    for (const TituloProcessado &t : titulos)
        if (t.situacao == SituacaoRetorno::Ignorado || t.situacao == SituacaoRetorno::Recusado)
            linhas << QStringLiteral("Linha %1: %2").arg(t.titulo.linha).arg(t.mensagem);
    return linhas.join(QLatin1Char('\n'));
}

ResultadoRetorno BaixarRetorno(Connection &c, const DestinoRetorno &destino, const std::vector<TituloRetorno> &titulos,
                               bool baixar, const ProgressoImportacao &progresso)
{
    if (baixar && (!VIVudorov || &c != &VIVudorov->CONEXAO))
        throw std::logic_error("a return is settled on the program's connection");
    const int empresa = EmpresaAtual;
    const ContaMovimento conta = LerContaMovimento(c, empresa, destino.contaCorrente);
    if (!conta.existe)
        throw ArquivoBancoRecusado(QStringLiteral("Informe a conta corrente !"));
    if (!conta.planoContas || !conta.planoExiste)
        throw ArquivoBancoRecusado(
            QStringLiteral("A conta corrente %1 - %2 não tem plano de contas: os recebimentos não podem ser lançados.")
                .arg(destino.contaCorrente)
                .arg(conta.descricao));
    // a listing writes nothing: only a settling run needs the species
    if (baixar && !LerEspecieBaixa(c, destino.especie).existe)
        throw ArquivoBancoRecusado(QStringLiteral("Informe a espécie financeira !"));
    const PlanosEmpresaBaixa planos = LerPlanosEmpresaBaixa(c, empresa);

    ResultadoRetorno resultado;
    resultado.titulos.reserve(titulos.size());
    std::vector<Parcela> parcelas;
    parcelas.reserve(titulos.size());

    // first every title is read and judged, in one read
    {
        TransactionScope leitura(c);
        for (const TituloRetorno &t : titulos) {
            TituloProcessado p;
            p.titulo = t;
            p.fatura = faturaDaChave(t.chave);
            const Parcela f = p.fatura ? lerParcela(c, empresa, p.fatura) : Parcela{};
            if (f.existe) {
                p.emissao = f.emissao;
                p.vencimento = f.vencimento;
                p.pedido = f.pedido;
                p.razao = f.razao;
                p.parcela = f.parcela;
                p.valor = f.valor;
                p.jaRecebido = f.recebido > Decimal();
                p.contaDebito = conta.planoContas;
                p.contaCredito = f.planoCliente ? f.planoCliente : (f.planoTitulo ? f.planoTitulo : planos.baixa);
                p.notaFiscal = f.notaFiscal;
                if (destino.historicoNota && f.notaFiscal)
                    p.historico = QStringLiteral("RECBTO REF NF %1 %2").arg(f.notaFiscal).arg(f.razao);
                else if (!t.historico.isEmpty())
                    p.historico = t.historico;
                else
                    p.historico = QStringLiteral("RECBTO REF FATURA %1 - %2").arg(t.chave.trimmed(), f.razao);
                p.historico.truncate(255);
            } else {
                p.fatura = 0;
            }
            const auto recusar = [&](const QString &motivo) {
                p.situacao = SituacaoRetorno::Recusado;
                p.mensagem = QStringLiteral("Fatura : %1, %2").arg(p.fatura).arg(motivo);
            };
            if (!f.existe)
                p.mensagem = QStringLiteral("Fatura não encontrada : %1").arg(t.chave.trimmed());
            else if (!t.pagamento)
                p.mensagem = QStringLiteral("Fatura : %1, ocorrência %2 %3 não é de pagamento")
                                 .arg(p.fatura)
                                 .arg(t.ocorrencia, t.descricaoOcorrencia)
                                 .simplified();
            else if (p.jaRecebido)
                p.mensagem = QStringLiteral("Fatura : %1, já foi baixada !").arg(p.fatura);
            else if (!t.dataCredito.isValid())
                recusar(QStringLiteral("sem data de crédito"));
            else if (!t.valorPago.sign())
                recusar(QStringLiteral("sem valor pago"));
            else if (t.juros > Decimal() && !planos.juro)
                recusar(QStringLiteral("a empresa não tem plano de contas de juros recebidos"));
            else if (t.descontos > Decimal() && !planos.desconto)
                recusar(QStringLiteral("a empresa não tem plano de contas de descontos concedidos"));
            else if (t.tarifa > Decimal() && !planos.tarifa)
                recusar(QStringLiteral("a empresa não tem plano de contas de tarifas bancárias"));
            else if (!p.contaCredito)
                recusar(QStringLiteral("sem plano de contas do cliente nem da empresa"));
            else
                p.situacao = SituacaoRetorno::Listado;
            resultado.titulos.push_back(std::move(p));
            parcelas.push_back(f);
        }
        leitura.commit();
    }
    if (!baixar)
        return resultado;

    // then each payment is settled in a transaction of its own
    TDMReceber dmr;
    const int total = int(resultado.titulos.size());
    for (int i = 0; i < total; ++i) {
        TituloProcessado &p = resultado.titulos[size_t(i)];
        const TituloRetorno &t = p.titulo;
        const Parcela &f = parcelas[size_t(i)];
        if (p.situacao == SituacaoRetorno::Listado) {
            try {
                const int numero = RepetirEmConflito(c, [&] {
                    TransactionScope ts(c);
                    DadosBaixa d;
                    d.numero = dmr.NumeroBaixa();
                    d.fatura = p.fatura;
                    d.valorRecebido = t.valorPago;
                    d.juros = t.juros;
                    d.descontos = t.descontos;
                    d.tarifa = t.tarifa;
                    d.dataRecebimento = t.dataCredito;
                    d.atraso = std::max(0, DiasAtraso(f.vencimento, t.dataCredito));
                    d.especie = destino.especie;
                    d.contaCorrente = destino.contaCorrente;
                    d.planoContas = p.contaCredito;
                    d.historico = p.historico;
                    // another workstation may have settled it since it was read
                    d.apenasEmAberto = true;
                    ContasBaixa cb;
                    cb.empresa = empresa;
                    cb.numero = d.numero;
                    cb.dataRecebimento = t.dataCredito;
                    cb.titulo = f.titulo;
                    cb.razao = f.razao;
                    cb.pedido = f.pedido;
                    cb.notaFiscal = f.notaFiscal;
                    cb.contaCorrente = destino.contaCorrente;
                    cb.planoMovimento = conta.planoContas;
                    cb.planoTitulo = p.contaCredito;
                    cb.planoBaixa = p.contaCredito;
                    cb.planoJuro = planos.juro;
                    cb.planoDesconto = planos.desconto;
                    cb.planoTarifa = planos.tarifa;
                    cb.valorRecebido = t.valorPago;
                    cb.juros = t.juros;
                    cb.descontos = t.descontos;
                    cb.tarifa = t.tarifa;
                    d.lancamentos = LancamentosDaBaixa(cb);
                    const int n = dmr.InserirBaixa(d);
                    ts.commit();
                    return n;
                });
                p.situacao = SituacaoRetorno::Baixado;
                p.baixa = numero;
                p.mensagem = QStringLiteral("Fatura : %1, baixa %2").arg(p.fatura).arg(numero);
            } catch (const BaixaRecusada &e) {
                if (e.mensagem() == QString::fromUtf8(kAvisoFaturaJaBaixada)) {
                    p.situacao = SituacaoRetorno::Ignorado;
                    p.jaRecebido = true;
                    p.mensagem = QStringLiteral("Fatura : %1, já foi baixada !").arg(p.fatura);
                } else {
                    p.situacao = SituacaoRetorno::Recusado;
                    p.mensagem = QStringLiteral("Fatura : %1, %2").arg(p.fatura).arg(e.mensagem());
                }
            } catch (const DbError &e) {
                p.situacao = SituacaoRetorno::Recusado;
                p.mensagem = QStringLiteral("Fatura : %1, %2").arg(p.fatura).arg(e.message());
            } catch (const DecimalOverflow &e) {
                p.situacao = SituacaoRetorno::Recusado;
                p.mensagem = QStringLiteral("Fatura : %1, %2").arg(p.fatura).arg(QString::fromUtf8(e.what()));
            }
        }
        if (progresso && !progresso(i + 1, total)) {
            resultado.cancelado = true;
            resultado.titulos.resize(size_t(i + 1)); // the titles after it were not looked at
            break;
        }
    }
    return resultado;
}
