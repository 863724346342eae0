-- SPDX-License-Identifier: GPL-3.0-or-later
-- The class server's schema for Zumo: classes, their children and answers,
-- two group roles and row-level security that keeps each class to itself.
-- Run it as the database's owner with the right to create roles, in one
-- transaction:  psql --single-transaction -f zumo-class.sql "dbname=..."
-- (zumo --setup-class does the same). Running it again on a set-up database
-- changes nothing and resets the rights to those below.

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = 'zumo_pc') THEN
        CREATE ROLE zumo_pc NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = 'zumo_teacher') THEN
        CREATE ROLE zumo_teacher NOLOGIN;
    END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS zumo;
REVOKE ALL ON SCHEMA zumo FROM PUBLIC;

CREATE TABLE IF NOT EXISTS zumo.classes (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    name text NOT NULL UNIQUE
);

-- Which login belongs to which class: one PC login and one teacher login per
-- class (a login belongs to one class).
CREATE TABLE IF NOT EXISTS zumo.class_logins (
    login name PRIMARY KEY,
    class_id uuid NOT NULL REFERENCES zumo.classes ON DELETE CASCADE,
    kind text NOT NULL CHECK (kind IN ('pc', 'teacher'))
);

-- The class of the session's login; null for a login of no class. It reads
-- class_logins with its owner's rights, which no login has otherwise.
CREATE OR REPLACE FUNCTION zumo.current_class() RETURNS uuid
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    SELECT class_id FROM zumo.class_logins WHERE login = session_user
$$;

CREATE TABLE IF NOT EXISTS zumo.children (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    class_id uuid NOT NULL DEFAULT zumo.current_class() REFERENCES zumo.classes ON DELETE CASCADE,
    name text NOT NULL,
    name_key text NOT NULL, -- the name as Zumo compares names: NFC, case-folded
    UNIQUE (class_id, name_key),
    UNIQUE (class_id, id)
);

-- Each answer as the PC recorded it; the id is made on the PC when the
-- answer is given, so an answer sent twice is stored once.
CREATE TABLE IF NOT EXISTS zumo.answers (
    id uuid PRIMARY KEY,
    class_id uuid NOT NULL DEFAULT zumo.current_class(),
    child_id uuid NOT NULL,
    operation smallint NOT NULL,
    row_number smallint NOT NULL,
    number smallint NOT NULL,
    result smallint NOT NULL,
    milliseconds integer NOT NULL,
    answered_at timestamptz NOT NULL, -- the PC's clock
    received_at timestamptz NOT NULL DEFAULT now(), -- the server's clock
    pc text NOT NULL DEFAULT '',
    FOREIGN KEY (class_id, child_id) REFERENCES zumo.children (class_id, id) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS answers_by_child ON zumo.answers (class_id, child_id, answered_at);

-- Every login sees and changes only the rows of its own class. The class is
-- looked up once per statement.
ALTER TABLE zumo.classes ENABLE ROW LEVEL SECURITY;
ALTER TABLE zumo.class_logins ENABLE ROW LEVEL SECURITY;
ALTER TABLE zumo.children ENABLE ROW LEVEL SECURITY;
ALTER TABLE zumo.answers ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS own_class ON zumo.classes;
CREATE POLICY own_class ON zumo.classes
    USING (id = (SELECT zumo.current_class()));
DROP POLICY IF EXISTS own_class ON zumo.children;
CREATE POLICY own_class ON zumo.children
    USING (class_id = (SELECT zumo.current_class()))
    WITH CHECK (class_id = (SELECT zumo.current_class()));
DROP POLICY IF EXISTS own_class ON zumo.answers;
CREATE POLICY own_class ON zumo.answers
    USING (class_id = (SELECT zumo.current_class()))
    WITH CHECK (class_id = (SELECT zumo.current_class()));

-- The rights, from nothing: a PC reads its class and the children and adds
-- answers (the server fills in the class and the time received); a teacher
-- reads all of her class and keeps its list of children.
REVOKE ALL ON ALL TABLES IN SCHEMA zumo FROM PUBLIC, zumo_pc, zumo_teacher;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA zumo FROM PUBLIC, zumo_pc, zumo_teacher;
GRANT USAGE ON SCHEMA zumo TO zumo_pc, zumo_teacher;
GRANT EXECUTE ON FUNCTION zumo.current_class() TO zumo_pc, zumo_teacher;
GRANT SELECT ON zumo.classes, zumo.children TO zumo_pc;
GRANT INSERT (id, child_id, operation, row_number, number, result, milliseconds, answered_at, pc)
    ON zumo.answers TO zumo_pc;
GRANT SELECT ON zumo.classes, zumo.children, zumo.answers TO zumo_teacher;
GRANT INSERT (id, name, name_key), UPDATE (name, name_key), DELETE ON zumo.children TO zumo_teacher;

-- For the administrator: makes the class (or finds it by its name) and gives
-- it its two logins, which must exist already as members of zumo_pc and
-- zumo_teacher. Answers the class's id.
CREATE OR REPLACE FUNCTION zumo.add_class(class_name text, pc_login name, teacher_login name) RETURNS uuid
    LANGUAGE plpgsql
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    new_class uuid;
BEGIN
    IF NOT pg_has_role(pc_login, 'zumo_pc', 'MEMBER') THEN
        RAISE EXCEPTION 'the login % is not a member of zumo_pc', pc_login;
    END IF;
    IF NOT pg_has_role(teacher_login, 'zumo_teacher', 'MEMBER') THEN
        RAISE EXCEPTION 'the login % is not a member of zumo_teacher', teacher_login;
    END IF;
    INSERT INTO zumo.classes (name) VALUES (class_name)
        ON CONFLICT (name) DO UPDATE SET name = EXCLUDED.name
        RETURNING id INTO new_class;
    INSERT INTO zumo.class_logins (login, class_id, kind) VALUES (pc_login, new_class, 'pc'), (teacher_login, new_class, 'teacher')
        ON CONFLICT (login) DO UPDATE SET class_id = EXCLUDED.class_id, kind = EXCLUDED.kind;
    RETURN new_class;
END
$$;
REVOKE ALL ON FUNCTION zumo.add_class(text, name, name) FROM PUBLIC;
