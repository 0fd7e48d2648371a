// A read-only snapshot as the connection's explicit transaction: every
// statement run in it reads the database as it stood when it started (the
// counts and totals of a long run agree with each other, whatever other
// workstations commit meanwhile), and any write in it fails. It ends like
// any explicit transaction (Commit or Rollback). A cursor opened while it
// lasts (Query::OpenCursor) reads in it too, so a report that streams its
// main query in packets sees the same database as its summary queries; such
// a cursor is closed before the snapshot ends.
#pragma once
#pragma GCC visibility push(default)

class Connection;

// Throws DbError (Usage) when a transaction is already active.
void IniciarTransacaoSomenteLeitura(Connection &c);
// whether the connection's explicit transaction is such a snapshot
bool EmTransacaoSomenteLeitura(Connection &c);

// The snapshot for one run: started on construction, ended on destruction.
class TransacaoSomenteLeitura
{
public:
    explicit TransacaoSomenteLeitura(Connection &c);
    ~TransacaoSomenteLeitura();
    TransacaoSomenteLeitura(const TransacaoSomenteLeitura &) = delete;
    TransacaoSomenteLeitura &operator=(const TransacaoSomenteLeitura &) = delete;

private:
    Connection &c_;
};
#pragma GCC visibility pop
