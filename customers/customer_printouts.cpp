#include "customer_printouts.h"

#include "contact_card_calc.h"
#include "task_rules.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kLinhasPagina = 66;
const QString Dinheiro = QStringLiteral("###,##0.00");
const QString Pequeno = QStringLiteral("#,##0.00");

QString regua(int n, QChar c = QLatin1Char('-')) { return QString(n, c); }

QString dataTexto(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// the customer's columns, calculated ones included; a column the dataset
// lacks reads as empty
QString txt(ClientDataSet &ds, const char *campo)
{
    Field *f = ds.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

QString data(ClientDataSet &ds, const char *campo)
{
    Field *f = ds.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? dataTexto(f->AsDate()) : QString();
}

long long inteiro(ClientDataSet &ds, const char *campo)
{
    Field *f = ds.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString txt(const ::Query &q, const char *campo, int linha)
{
    return dbvalue::toString(q.value(QString::fromLatin1(campo), linha)).trimmed();
}

QString data(const ::Query &q, const char *campo, int linha)
{
    return dataTexto(dbvalue::toDate(q.value(QString::fromLatin1(campo), linha)));
}

Decimal dec(const ::Query &q, const char *campo, int linha)
{
    return dbvalue::toDecimal(q.value(QString::fromLatin1(campo), linha));
}

QString zeros(long long n, int largura) { return QString::number(n).rightJustified(largura, QLatin1Char('0')); }

// the lines of a memo as it shows them; an empty memo has none
QStringList linhasMemo(const QString &memo)
{
    QStringList l = memo.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    while (!l.isEmpty() && l.last().trimmed().isEmpty())
        l.removeLast();
    return l;
}

QString aEsquerda(const QString &s, int largura) { return PadL(s, largura, QLatin1Char(' '), PadDireita); }

void configurar(TextReport &r, const QString &titulo)
{
    r.TamanhoQteLinhas = kLinhasPagina;
    r.TamanhoQteColunas = 96;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.TamanhoQteLPP = TipoLPP::Seis;
    r.Acentuacao = TipoAcentuacao::Transliterate;
    r.PortaComunicacao = QStringLiteral("LPT1");
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.TitulodoRelatorio = titulo;
}

void abrir(::Query &q, const QString &sql, int empresa, long long cliente)
{
    q.setSQL(sql);
    q.setParam(QStringLiteral("empresa"), empresa);
    q.setParam(QStringLiteral("cliente"), cliente);
    q.Open();
}

} // namespace

// ---------------------------------------------------------------- helpers

bool ClienteComRestricao(Connection &c, int empresa, long long cliente)
{
    ::Query q(&c);
    abrir(q,
                               QStringLiteral("select sum(pcl.valor - coalesce(pcl.valor_recebido, 0)) as vlr_atrasado "
                                              "from receber rec join receber_parcela pcl on pcl.receber = rec.receber "
                                              "where rec.empresa = :empresa and rec.cliente = :cliente and "
                                              "(pcl.valor - coalesce(pcl.valor_recebido, 0)) > 0.01 and "
                                              "pcl.vencimento < (current_date - 7)"),
                               empresa, cliente);
    return dbvalue::toDecimal(q.value(QStringLiteral("VLR_ATRASADO"))) > Decimal();
}

UltimaTarefa UltimaTarefaDoCliente(Connection &c, int empresa, long long cliente)
{
    ::Query q(&c);
    abrir(q,
                               QStringLiteral("select first 1 trf.numero, trf.data_abertura, trf.situacao from tarefa trf "
                                              "where trf.empresa = :empresa and trf.codigo = :cliente "
                                              "order by trf.numero desc"),
                               empresa, cliente);
    UltimaTarefa t;
    if (q.IsEmpty())
        return t;
    t.numero = dbvalue::toInt(q.value(QStringLiteral("NUMERO")));
    t.abertura = dbvalue::toDate(q.value(QStringLiteral("DATA_ABERTURA")));
    t.situacao = Tarefa::NomeSituacao(dbvalue::toString(q.value(QStringLiteral("SITUACAO"))));
    return t;
}

// ---------------------------------------------------------------- registration sheet

void EscreverFichaCadastral(TextReport &r, Connection &c, ClientDataSet &cliente, const ReportContext &ctx)
{
    configurar(r, QStringLiteral("Ficha Cadastral"));
    int linha = 2;
    r.OnNewPage = [&](int) { linha = 2; };
    // a new page once the counter passes 61
    const auto pular = [&] {
        if (linha > 61)
            r.Novapagina();
    };
    r.Abrir();
    const long long codigo = inteiro(cliente, "CLIENTE");

    r.Imp(1, 1, regua(95));
    r.ImpF(2, 1, QStringLiteral("Ficha Cadastral"), Estilo::Negrito | Estilo::Expandido);
    r.Imp(2, 77, QStringLiteral("Emissão:") + dataTexto(ctx.agora().date()));
    r.Imp(3, 1, regua(95));
    r.Imp(4, 1, QStringLiteral("Empresa....: ") + QString::number(codigo));
    r.Imp(5, 1, QStringLiteral("Cadastro...: ") + data(cliente, "CADASTRO"));
    r.ImpF(6, 1, QStringLiteral("Nome/Razão.: ") + txt(cliente, "RAZAO"), Estilo::Negrito);
    r.Imp(7, 1, QStringLiteral("Fantasia...: ") + txt(cliente, "FANTASIA"));
    r.Imp(8, 1, QStringLiteral("Endereço...: ") + txt(cliente, "ENDERECO"));
    r.ImpF(8, 70, QStringLiteral("Número.: ") + txt(cliente, "NUMERO"), Estilo::Negrito);
    r.Imp(9, 1, QStringLiteral("Bairro.....: ") + txt(cliente, "BAIRRO"));
    r.Imp(10, 1, QStringLiteral("Cidade.....: ") + txt(cliente, "NOME_CIDADE").left(25));
    r.Imp(10, 50, QStringLiteral("CEP.: ") + txt(cliente, "CEP"));
    r.Imp(10, 70, QStringLiteral("UF..: ") + txt(cliente, "NOME_UF"));
    const QString ddd = txt(cliente, "DDD");
    r.Imp(11, 1, QStringLiteral("Telefone...: (") + ddd + QStringLiteral(")") + txt(cliente, "FONEI"));
    r.Imp(12, 1, QStringLiteral("Telefone II: (") + ddd + QStringLiteral(")") + txt(cliente, "FONEII"));
    const QString dez(10, QLatin1Char(' '));
    r.Imp(13, 1, QStringLiteral("CNPJ/CPF...: ") + aEsquerda(txt(cliente, "CNPJ"), 20) + QStringLiteral(" ") + dez +
                     QStringLiteral(" CPF.:") + txt(cliente, "CPF"));
    r.Imp(14, 1, QStringLiteral("I.E........: ") + aEsquerda(txt(cliente, "INSCRICAO"), 20) + QStringLiteral(" ") + dez +
                     QStringLiteral(" RG..:") + txt(cliente, "RG"));
    r.Imp(15, 1, QStringLiteral("Suframa....: ") + txt(cliente, "SUFRAMA"));
    r.Imp(16, 1, QStringLiteral("Contato....: ") + txt(cliente, "CONTATO"));
    r.Imp(17, 1, QStringLiteral("email......: ") + txt(cliente, "EMAIL"));
    r.ImpF(19, 1, QStringLiteral("Anotação:"), Estilo::Negrito);
    linha = 19;
    for (const QString &nota : linhasMemo(txt(cliente, "ANOTACAO"))) {
        pular();
        r.ImpF(linha, 11, nota, Estilo::Negrito);
        ++linha;
    }
    linha += 2;
    pular();
    r.Imp(linha + 1, 1, regua(96));
    r.ImpF(linha + 2, 1, QStringLiteral("F A T U R A S"), Estilo::Negrito);
    r.Imp(linha + 3, 1, regua(96));
    linha += 3;

    // one row per settlement of an instalment of a title of the customer
    ::Query h(&c);
    abrir(h,
        QStringLiteral("select rec.receber, rec.titulo, rec.total, rec.emissao, fpg.descricao as forma_pagamento, "
                       "fpg.parcelas, esp.descricao as especie_pagamento, pcl.fatura, pcl.parcela, pcl.valor, "
                       "pcl.vencimento, bxa.valor_recebido, bxa.data_recebimento, bxa.atraso, bxa.juros, bxa.descontos, "
                       "ebx.descricao as especie_recebimento from receber rec "
                       "join receber_parcela pcl on pcl.receber = rec.receber "
                       "join receber_baixa bxa on bxa.fatura = pcl.fatura "
                       "left join formapgto fpg on fpg.formapgto = rec.plano "
                       "left join especie esp on esp.especie = rec.especie "
                       "left join especie ebx on ebx.especie = bxa.especie "
                       "where rec.empresa = :empresa and rec.cliente = :cliente "
                       "order by rec.receber, pcl.parcela, bxa.numero"),
        ctx.EmpresaAtual, codigo);

    Decimal pago, juros, descontos, maiorCompra;
    long long maiorAtraso = 0;
    int compras = 0;
    QVariant tituloAtual, faturaAtual;
    const auto fecharTitulo = [&] {
        r.Imp(linha, 1, regua(96));
        ++linha;
        ++compras;
    };
    for (int i = 0; i < h.RecordCount(); ++i) {
        const QVariant titulo = h.value(QStringLiteral("RECEBER"), i);
        if (titulo != tituloAtual) {
            if (tituloAtual.isValid())
                fecharTitulo();
            tituloAtual = titulo;
            faturaAtual = QVariant();
            pular();
            const Decimal total = dec(h, "TOTAL", i);
            maiorCompra = std::max(maiorCompra, total);
            r.ImpF(linha + 1, 1, txt(h, "TITULO", i), Estilo::Negrito);
            r.ImpF(linha + 1, 20, txt(h, "FORMA_PAGAMENTO", i), Estilo::Negrito);
            r.ImpF(linha + 1, 40, txt(h, "ESPECIE_PAGAMENTO", i), Estilo::Negrito);
            r.ImpVal(linha + 1, 70, total, Dinheiro, Estilo::Negrito);
            r.Imp(linha + 2, 1, regua(96));
            r.ImpF(linha + 3, 1,
                   QStringLiteral("PCLA    EMISSAO       VALOR      VENCIMENTO     VL  PAGTO      DATA PGTO     ATRASO "
                                  "     JUROS  DESCONTOS        TOTAL   PAGAMENTO"),
                   Estilo::Cpi17);
            r.Imp(linha + 4, 1, regua(96));
            linha += 5;
        }
        pular();
        LinhaComprimida l;
        const QVariant fatura = h.value(QStringLiteral("FATURA"), i);
        if (fatura != faturaAtual) {
            // the instalment on the line of its first settlement
            faturaAtual = fatura;
            l.em(1, txt(h, "PARCELA", i) + QStringLiteral("/") + txt(h, "PARCELAS", i))
                .em(5, data(h, "EMISSAO", i))
                .valor(13, dec(h, "VALOR", i), Dinheiro)
                .em(24, data(h, "VENCIMENTO", i));
        }
        const Decimal vr = dec(h, "VALOR_RECEBIDO", i), j = dec(h, "JUROS", i), d = dec(h, "DESCONTOS", i);
        const long long atraso = dbvalue::toInt(h.value(QStringLiteral("ATRASO"), i));
        l.valor(34, vr, Dinheiro)
            .em(45, data(h, "DATA_RECEBIMENTO", i))
            .valor(56, Decimal(atraso), QStringLiteral("###0"))
            .valor(61, j, Pequeno)
            .valor(69, d, Pequeno)
            .valor(77, vr - d + j, Dinheiro)
            .em(86, txt(h, "ESPECIE_RECEBIMENTO", i).left(15));
        l.imprimir(r, linha);
        ++linha;
        pago += vr;
        juros += j;
        descontos += d;
        maiorAtraso = std::max(maiorAtraso, atraso);
    }
    if (tituloAtual.isValid())
        fecharTitulo();

    // the totals of every settlement listed, and the three closing lines
    pular();
    LinhaComprimida()
        .valor(34, pago, Dinheiro)
        .valor(60, juros, Dinheiro)
        .valor(69, descontos, Pequeno)
        .valor(77, pago - descontos + juros, Dinheiro)
        .imprimir(r, linha);
    r.ImpF(linha + 1, 1, QString::number(compras) + QStringLiteral(" COMPRAS "), Estilo::Negrito);
    r.ImpF(linha + 2, 1, QStringLiteral("MAIOR ATRASO : ") + QString::number(maiorAtraso) + QStringLiteral(" DIAS "),
           Estilo::Negrito);
    r.ImpF(linha + 3, 1, QStringLiteral("MAIOR COMPRA :") + FormatFloat(Dinheiro, maiorCompra).rightJustified(11),
           Estilo::Negrito);
    r.OnNewPage = nullptr; // it reads this routine's counter
}

// ---------------------------------------------------------------- contact sheet

void EscreverFichaContato(TextReport &r, ClientDataSet &cliente, const DadosFichaContato &d, const ReportContext &ctx)
{
    configurar(r, QStringLiteral("Ficha de Contato"));
    int linha = 2;
    r.OnNewPage = [&](int) { linha = 2; };
    // a line, or a block of `altura` lines, that would run past the page
    // starts on the next one
    const auto caber = [&](int altura) {
        if (linha + altura - 1 > kLinhasPagina)
            r.Novapagina();
    };
    r.Abrir();
    const QDateTime agora = ctx.agora();
    const int negrito = Estilo::Negrito;

    r.ImpF(1, 1, ctx.EmpresaFantasia, negrito);
    r.Imp(1, 68, QStringLiteral("Usuario:") + d.usuario);
    r.Imp(1, 88, QStringLiteral("Pagina:1"));
    r.Imp(2, 1, QStringLiteral("Ficha de Contato"));
    r.Imp(2, 68, QStringLiteral("Emissao:") + dataTexto(agora.date()));
    r.Imp(2, 88, agora.time().toString(QStringLiteral("hh:mm:ss")));
    r.Imp(3, 1, QStringLiteral("-----------------------------------------[CADASTRO]----------------------------------------------"));

    r.Imp(4, 1, QStringLiteral("Cliente.:") + zeros(inteiro(cliente, "CLIENTE"), 5) + QStringLiteral("-") +
                    txt(cliente, "FANTASIA"));
    r.Imp(4, 45, QStringLiteral("Vendedor:") + zeros(inteiro(cliente, "VENDEDOR"), 5) + QStringLiteral("-") +
                     txt(cliente, "NOME_VENDEDOR"));
    r.Imp(4, 75, QStringLiteral("Zona:") + txt(cliente, "NOME_ZONA"));
    r.Imp(5, 1, txt(cliente, "NOME_CIDADE") + QStringLiteral("/") + txt(cliente, "NOME_UF"));
    r.Imp(5, 45, QStringLiteral("Contato:") + txt(cliente, "CONTATO"));
    r.Imp(5, 75, QStringLiteral("Fone: (") + txt(cliente, "DDD") + QStringLiteral(")") + txt(cliente, "FONEI"));
    r.Imp(6, 1, txt(cliente, "ENDERECO") + QStringLiteral("/") + txt(cliente, "NUMERO"));
    r.Imp(6, 45, txt(cliente, "BAIRRO"));
    r.Imp(6, 75, QStringLiteral("Compl:") + txt(cliente, "COMPLEMENTO"));
    r.Imp(7, 1, QStringLiteral("-----------------------------------------[ATENDIMENTO]-------------------------------------------"));

    r.ImpF(8, 1,
           d.restricao ? QStringLiteral("Pendencias Financeiras: RESTRIÇÃO")
                       : QStringLiteral("Pendencias Financeiras: NADA CONSTA"),
           negrito);
    r.ImpF(8, 40, QStringLiteral("Tarefa: ") + FormatFloat(QStringLiteral("######0"), Decimal(d.tarefa.numero)), negrito);
    r.ImpF(8, 54, dataTexto(d.tarefa.abertura), negrito);
    r.ImpF(8, 70, QStringLiteral("Status.........:") + d.tarefa.situacao, negrito);
    r.ImpF(9, 1, QStringLiteral("Inércia.: ") + txt(cliente, "DIAS_SEM_CONTATO"), negrito);
    r.ImpF(9, 15, QStringLiteral("dias"), negrito);
    r.ImpF(9, 40, QStringLiteral("Projecao.....:") + data(cliente, "DATA_PROJECAO_COMPRA"), negrito);
    r.ImpF(9, 70, QStringLiteral("Ultimo Contato.:") + data(cliente, "VISITA_DATA_ULTIMA"), negrito);
    r.ImpF(10, 1, QStringLiteral("Limite..: ") + txt(cliente, "DIAS_LIMITE_COMPRA"), negrito);
    r.Imp(10, 15, QStringLiteral("dias"));
    r.ImpF(10, 40, QStringLiteral("Data Limite..:") + data(cliente, "DATA_LIMITE_COMPRA"), negrito);
    r.ImpF(10, 70, QStringLiteral("Proximo Contato:") + data(cliente, "VISITA_DATA_PROXIMA"), negrito);
    r.ImpF(11, 1, QStringLiteral("Mensagem:"), negrito);
    r.ImpF(11, 10, txt(cliente, "MENSAGEM_SELECIONAR"), negrito);

    r.Imp(12, 1, QStringLiteral("---------------------------------[Analise do fornecimento atual]--------------------------------"));
    r.ImpF(13, 1,
           QStringLiteral("Fornecedor         | Produto               | Quantidade    |Valor de Compra | Aplicação    "
                          "|Observaçao               "),
           Estilo::Cpi17);
    r.Imp(14, 1, regua(96));
    linha = 15;
    // quantity and price are left blank: the salesperson writes the current ones
    if (ClientDataSet *f = d.fornecimento; f && f->Active()) {
        const int atual = f->RecNo();
        for (f->First(); !f->Eof(); f->Next()) {
            caber(1);
            LinhaComprimida()
                .campo(1, txt(*f, "NOME_FORNECEDOR"), 15)
                .campo(15, txt(*f, "NOME_PRODUTO"), 20)
                .em(32, QStringLiteral("Estoque:_______ Preço:_______"))
                .campo(55, txt(*f, "NOME_APLICACAO"), 10)
                .campo(65, txt(*f, "ANOTACAO"), 30)
                .imprimir(r, linha);
            ++linha;
        }
        if (atual >= 1 && atual <= f->RecordCount())
            f->setRecNo(atual);
    }
    caber(1);
    r.Imp(linha, 1, QStringLiteral("--------------------------------------[Anotação]------------------------------------------------"));
    ++linha;
    for (const QString &nota : linhasMemo(txt(cliente, "COMPRADOR_ANOTACAO"))) {
        caber(1);
        r.Imp(linha, 1, nota);
        ++linha;
    }

    caber(13);
    r.Imp(linha + 2, 1, QStringLiteral("---------------------------------[Dados para contato]-------------------------------------------"));
    r.Imp(linha + 3, 1, QStringLiteral("Comprador:") + txt(cliente, "COMPRADOR_NOME"));
    r.Imp(linha + 3, 40, QStringLiteral("Fone:(") + txt(cliente, "COMPRADOR_DDD") + QStringLiteral(")") +
                             txt(cliente, "COMPRADOR_FONE"));
    r.Imp(linha + 3, 60, QStringLiteral("email:") + txt(cliente, "COMPRADOR_EMAIL"));
    r.Imp(linha + 5, 1, QStringLiteral("Comprador Atual:____________________________"));
    r.Imp(linha + 5, 50, QStringLiteral("Função:_____________________"));
    r.Imp(linha + 5, 75, QStringLiteral("Fone:_________________"));
    r.Imp(linha + 7, 1, QStringLiteral("Confirma CNPJ ou CPF ?                      [ ] Sim  [ ] Não   Nr CNPJ/CPF:_____________________"));
    const QString documento = txt(cliente, "PESSOA") == QLatin1String("F") ? txt(cliente, "CPF") : txt(cliente, "CNPJ");
    if (!documento.isEmpty())
        r.Imp(linha + 7, 25, documento);
    r.Imp(linha + 9, 1, QStringLiteral("Endereco acima esta completo ?  [ ] Sim  [ ] Não      correção:_________________________________"));
    r.Imp(linha + 11, 1, QStringLiteral("Gostaria de ser atendido tambem pelo Televendas ou email [ ] Sim  [ ] Não    Celular:___________"));
    r.Imp(linha + 13, 1, QStringLiteral("email:_______________________________________ Redes sociais:____________________________________"));
    linha += 13;

    caber(10);
    r.Imp(linha + 2, 1, QStringLiteral("------------------------------------[Relatório do contato]--------------------------------------"));
    for (int i = 4; i <= 10; i += 2)
        r.Imp(linha + i, 1, regua(96, QLatin1Char('_')));
    linha += 11;

    caber(9);
    r.Imp(linha + 1, 1, QStringLiteral("---------------------------------------[Fechamento]--------------------------------------------"));
    r.Imp(linha + 3, 1, QStringLiteral("Proximo contato daqui a_______ dias, em: ____/____/______ "));
    r.Imp(linha + 5, 1, QStringLiteral("O Tipo do próximo contato deverá ser.........: [ ] Pessoal  [ ] Telefone   [ ] Internet"));
    r.Imp(linha + 7, 1, QStringLiteral("Data do contato ___/___/_____ Tipo do contato: [ ] Pessoal  [ ] Telefone   [ ] Internet"));
    r.Imp(linha + 9, 1, QStringLiteral("Assinatura do Vendedor:_________________________________________________________________"));
    r.OnNewPage = nullptr;
}

// ---------------------------------------------------------------- statement

void EscreverExtrato(TextReport &r, Connection &c, ClientDataSet &cliente, const ReportContext &ctx)
{
    configurar(r, QStringLiteral("Extrato"));
    const QDate hoje = ctx.agora().date();
    const QString cabecalhoParcelas[] = {
        QStringLiteral("                                                                  DESCONTO                               "
                       "TAXA      TAXA EMISSAO        "),
        QStringLiteral("FATURA    DOCUMENTO            PARCELA    VENCIMENTO      VALOR   ATE VENCTO  ATRASO         JUROS      "
                       " CARTORIO  PROTESTO       TOTAL")};
    const QString cabecalhoCheques[] = {
        QStringLiteral("                           DATA         NUMERO                 NOME                                   "
                       "DATA                             "),
        QStringLiteral("COD      BANCO             VENCIMENTO   CHEQUE         VALOR   TITULAR                                "
                       "DEVOLUCAO    DIAS           JUROS")};
    const QString *cabecalho = cabecalhoParcelas;
    int linha = 1;
    // later pages start with the column headings of the part being listed
    r.OnNewPage = [&](int pagina) {
        linha = 1;
        if (pagina == 1)
            return;
        r.ImpF(1, 1, cabecalho[0], Estilo::Cpi17);
        r.ImpF(2, 1, cabecalho[1], Estilo::Cpi17);
        r.Imp(3, 1, regua(95));
        linha = 4;
    };
    const auto pular = [&] {
        if (linha > 63)
            r.Novapagina();
    };
    r.Abrir();
    const long long codigo = inteiro(cliente, "CLIENTE");
    r.Imp(1, 1, regua(95));
    r.Imp(2, 1, ctx.EmpresaFantasia);
    r.Imp(2, 77, QStringLiteral("PAGINA.:") + zeros(1, 3));
    r.ImpF(3, 1, QStringLiteral("EXTRATO DE CONTAS A RECEBER"), Estilo::Negrito);
    r.Imp(3, 77, QStringLiteral("EMISSÃO:") + dataTexto(hoje));
    r.ImpF(4, 1, QStringLiteral("CLIENTE...: ") + zeros(codigo, 5) + QStringLiteral("-") + txt(cliente, "RAZAO"),
           Estilo::Negrito);
    r.Imp(5, 1, QStringLiteral("ENDERECO..: ") + aEsquerda(txt(cliente, "ENDERECO"), 40));
    r.Imp(6, 1, regua(95));
    r.ImpF(7, 1, cabecalhoParcelas[0], Estilo::Cpi17);
    r.ImpF(8, 1, cabecalhoParcelas[1], Estilo::Cpi17);
    r.Imp(9, 1, regua(95));
    linha = 10;

    ::Query p(&c);
    abrir(p,
        QStringLiteral("select pcl.fatura, rec.titulo, esp.descricao as especie, pcl.valor, fpg.juro_mora, "
                       "pcl.valor_recebido, pcl.vencimento, pcl.valor_desconto, pcl.parcela, fpg.parcelas, "
                       "pcl.taxa_protesto_banco, pcl.taxa_cartorio_cidade from receber_parcela pcl "
                       "join receber rec on rec.receber = pcl.receber "
                       "left join especie esp on esp.especie = rec.especie "
                       "left join formapgto fpg on fpg.formapgto = rec.plano "
                       "where rec.empresa = :empresa and rec.cliente = :cliente and "
                       "(pcl.valor - coalesce(pcl.valor_recebido, 0)) > 0.01 order by pcl.vencimento, pcl.fatura"),
        ctx.EmpresaAtual, codigo);
    Decimal somaSaldo, somaDesconto, somaJuros, somaTotal;
    for (int i = 0; i < p.RecordCount(); ++i) {
        ParcelaAberta a;
        a.valor = dec(p, "VALOR", i);
        a.recebido = dec(p, "VALOR_RECEBIDO", i);
        a.desconto = dec(p, "VALOR_DESCONTO", i);
        a.juroMora = dec(p, "JURO_MORA", i);
        a.taxaCartorio = dec(p, "TAXA_CARTORIO_CIDADE", i);
        a.taxaProtesto = dec(p, "TAXA_PROTESTO_BANCO", i);
        a.vencimento = dbvalue::toDate(p.value(QStringLiteral("VENCIMENTO"), i));
        const ValoresParcela v = CalcularParcelaAberta(a, hoje);
        pular();
        LinhaComprimida()
            .em(1, txt(p, "FATURA", i).rightJustified(7))
            .campo(8, txt(p, "TITULO", i), 10)
            .campo(16, txt(p, "ESPECIE", i), 10)
            .em(25, txt(p, "PARCELA", i) + QStringLiteral("/") + txt(p, "PARCELAS", i))
            .em(30, dataTexto(a.vencimento))
            .valor(38, v.saldo, Dinheiro)
            .valor(48, v.desconto, Pequeno)
            .em(56, v.atraso ? ValorNaMascara(Decimal(*v.atraso), QStringLiteral("####0")) : QString())
            .valor(64, v.juros, QStringLiteral("##,##0.00"))
            .valor(74, a.taxaCartorio, Pequeno)
            .valor(82, a.taxaProtesto, Pequeno)
            .valor(90, v.total, QStringLiteral("##,##0.00"))
            .imprimir(r, linha);
        ++linha;
        somaSaldo += v.saldo;
        somaDesconto += v.desconto;
        somaJuros += v.juros;
        somaTotal += v.total;
    }
    pular();
    r.Imp(linha, 1, regua(95));
    r.ImpF(linha + 1, 1, QString::number(p.RecordCount()).rightJustified(4) + QStringLiteral(" FATURAS"), Estilo::Negrito);
    r.ImpF(linha + 1, 30, QStringLiteral("TOTAL R$:"), Estilo::Negrito);
    // from the column after "TOTAL R$:", which the first sum's leading blank would cover
    LinhaComprimida(39)
        .valor(38, somaSaldo, Dinheiro)
        .valor(48, somaDesconto, Pequeno)
        .valor(64, somaJuros, QStringLiteral("##,##0.00"))
        .valor(89, somaTotal, Dinheiro)
        .imprimir(r, linha + 1, Estilo::Negrito);
    linha += 2;
    pular();

    cabecalho = cabecalhoCheques;
    r.Imp(linha + 1, 1, regua(95));
    r.Imp(linha + 2, 1, QStringLiteral("CHEQUES PRE-DATADOS"));
    r.Imp(linha + 3, 1, regua(95));
    r.ImpF(linha + 4, 1, cabecalhoCheques[0], Estilo::Cpi17);
    r.ImpF(linha + 5, 1, cabecalhoCheques[1], Estilo::Cpi17);
    r.Imp(linha + 6, 1, regua(95));
    linha += 7;
    ::Query q(&c);
    abrir(q,
        QStringLiteral("select chq.codigo, bco.nome as nome_banco, chq.vencimento, chq.cheque, chq.valor, chq.titular, "
                       "chq.devolvido, chq.devolvido_data from cheque chq left join banco bco on bco.banco = chq.banco "
                       "where chq.empresa = :empresa and chq.cliente = :cliente and "
                       "(chq.baixado = 'N' or chq.devolvido = 'S') and chq.liberado = 'N' "
                       "order by chq.vencimento, chq.codigo"),
        ctx.EmpresaAtual, codigo);
    Decimal somaCheques, somaJurosCheques;
    for (int i = 0; i < q.RecordCount(); ++i) {
        const Decimal valor = dec(q, "VALOR", i);
        const QDate vencimento = dbvalue::toDate(q.value(QStringLiteral("VENCIMENTO"), i));
        const ValoresCheque v =
            CalcularChequeAberto(valor, vencimento, txt(q, "DEVOLVIDO", i) == QLatin1String("S"), hoje);
        pular();
        LinhaComprimida()
            .em(1, txt(q, "CODIGO", i))
            .campo(7, txt(q, "NOME_BANCO", i), 15)
            .em(20, dataTexto(vencimento))
            .em(29, txt(q, "CHEQUE", i))
            .valor(37, valor, QStringLiteral("##,##0.00"))
            .campo(45, txt(q, "TITULAR", i), 35)
            .em(72, data(q, "DEVOLVIDO_DATA", i))
            .valor(82, Decimal(v.dias), QStringLiteral("##0"))
            .valor(89, v.juros, Dinheiro)
            .imprimir(r, linha);
        ++linha;
        somaCheques += valor;
        somaJurosCheques += v.juros;
    }
    pular();
    r.Imp(linha, 1, regua(95));
    r.ImpF(linha + 1, 1, QString::number(q.RecordCount()) + QStringLiteral(" REGISTROS LISTADOS"), Estilo::Cpi17);
    LinhaComprimida(35)
        .valor(35, somaCheques, QStringLiteral("#,###,##0.00"))
        .valor(89, somaJurosCheques, Dinheiro)
        .imprimir(r, linha + 1);
    r.OnNewPage = nullptr;
}

// ---------------------------------------------------------------- behind the wait window

namespace {

ReportContext contextoAtual()
{
    ReportContext ctx;
    ctx.EmpresaAtual = EmpresaAtual;
    ctx.EmpresaFantasia = EmpresaFantasia;
    return ctx;
}

} // namespace

void ImpressoesCliente::FichaCadastral(Connection &c, ClientDataSet &cliente)
{
    {
        AguardeProcessando aguarde;
        EscreverFichaCadastral(RELATORIO, c, cliente, contextoAtual());
    }
    RELATORIO.Fechar();
}

void ImpressoesCliente::FichaContato(Connection &c, ClientDataSet &cliente, ClientDataSet *fornecimento)
{
    DadosFichaContato d;
    {
        AguardeProcessando aguarde;
        const long long codigo = inteiro(cliente, "CLIENTE");
        d.restricao = ClienteComRestricao(c, EmpresaAtual, codigo);
        d.tarefa = UltimaTarefaDoCliente(c, EmpresaAtual, codigo);
        d.usuario = UsuarioAtual;
        d.fornecimento = fornecimento;
        EscreverFichaContato(CONTATO, cliente, d, contextoAtual());
    }
    CONTATO.Fechar();
}

void ImpressoesCliente::Extrato(Connection &c, ClientDataSet &cliente)
{
    {
        AguardeProcessando aguarde;
        EscreverExtrato(EXTRATO, c, cliente, contextoAtual());
    }
    EXTRATO.Fechar();
}
